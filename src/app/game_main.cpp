/*
 * Runs the program from start to finish: start-up, the message loop until it ends, then shutdown.
 * A failed start-up returns 1 without reaching the loop or ShutDown; a normal end returns 0.
 */
#include "app/game_main.h"

#include "app/device.h"
#include "app/frame_loop.h"
#include "app/input.h"
#include "app/settings_keys.h"
#include "core/game_clock.h"
#include "player_files/autosave.h"
#include "player_files/player_settings.h"
#include "player_files/read_file.h"
#include "sound/sound_front_end.h"

namespace pelmora {

bool StartUp() {
  g_secondsTimer.Init();
  // Only the window and the device can fail the start, and each failure skips the later steps.
  if (!CreateGameWindow()) return false;
  if (!CreateDevice()) return false;
  InitMusicSystem();
  InitSoundSystem();
  CreateInput();
  SetupDeviceState();
  LoadPlayerSettings();
  LoadReadWaits();
  return true;
}

void ShutDown() {
  EndSession();
  KeepReadWaits();
  KeepWindowPlacement();
  ReleaseInput();
  StopAllSoundEffects();
  ReleaseMusicSystem();
  ReleaseDevice();
}

int GameMain() {
  // A game that could not start has failed, whatever the message said.
  if (!StartUp()) return 1;
  RunMessageLoop();
  ShutDown();
  return 0;
}

}  // namespace pelmora
