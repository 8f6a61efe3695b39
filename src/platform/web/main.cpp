#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_main.h"
#include "app/game_session.h"
#include "app/late_files.h"
#include "app/play_report.h"
#include "core/event_worker.h"
#include "core/services.h"
#include "platform/audio/sdl_audio_mixer.h"
#include "platform/web/web_system.h"
#include "player_files/player_folders.h"

namespace {

// Where the page's data package puts the archive, Sound/ and the loading
// picture, and where the page mounts the browser's storage for the player.
constexpr const char* kDataFolder = "/game";
constexpr const char* kPlayerFolder = "/save";

// The page's game lives as long as the page: the browser calls Frame until it ends.
struct PageGame {
  pelmora::platform::WebSystem system;
  std::unique_ptr<pelmora::platform::SoftwareMixer> audio = pelmora::platform::OpenAudioOrSilence();
  // The autosave and the settings share the one folder the page keeps. The
  // title is the page's first click, which lets the browser start the sound.
  pelmora::GameSession session{{{&system, nullptr, audio.get()},
                                kDataFolder,
                                {kPlayerFolder, kPlayerFolder, false},
                                false,
                                true,
                                true}};
  bool started = false;
};
std::unique_ptr<PageGame> g_game;

void Stop() {
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module.gameEnded) Module.gameEnded();
  });
}

// The game cannot go on: the page says why and offers a clean start.
void Crash(const std::string& what) {
  emscripten_cancel_main_loop();
  EM_ASM(
      {
        if (Module.gameCrashed) Module.gameCrashed(UTF8ToString($0));
      },
      what.c_str());
}

// Tells the page what the frame showed and how long it took, for the page's
// own use and for whoever measures it.
void ReportFrame(double ms) {
  const pelmora::PlayReport report = pelmora::CurrentPlayReport();
  EM_ASM(
      {
        if (Module.onGameFrame)
          Module.onGameFrame({
            scene : $0,
            inField : $1,
            reeling : $2,
            reelStrokes : $3,
            reelGoingUp : $4,
            day : $5,
            dayPhase : $6,
            lastInputFromPad : $7,
            ms : $8
          });
      },
      report.scene, report.inField, report.reeling, report.reelStrokes, report.reelGoingUp,
      report.day, report.dayPhase, report.lastInputFromPad, ms);
}

// One pass of the desktop's message loop each time the browser asks for a frame.
void RunFrame() {
  if (!g_game->started) {
    // Start-up runs inside the first frame, once the browser's main loop
    // exists: the device sets its frame timing on it.
    g_game->started = true;
    if (!pelmora::StartUp()) {
      Stop();
      return;
    }
  }
  // The music streams refill here: a page has no threads to do it.
  pelmora::platform::ServeEventWorkers();
  const double start = emscripten_get_now();
  const pelmora::LoopPass pass = pelmora::RunLoopPass();
  if (pass == pelmora::LoopPass::kQuit) {
    pelmora::ShutDown();
    Stop();
    return;
  }
  if (pass == pelmora::LoopPass::kFrameRan) ReportFrame(emscripten_get_now() - start);
}

// A fault the game did not handle ends its frames with the page's account of
// it, never with a page that silently stands still. (A trap of the machine
// itself is no C++ exception: the page's error handler takes that one.)
void Frame() {
  try {
    RunFrame();
  } catch (const std::exception& e) {
    Crash(e.what());
  } catch (...) {
    Crash("an error the game does not know");
  }
}

// Why the page could not open the browser's storage; empty when it could.
std::string StorageRefusal() {
  char reason[512] = {};
  EM_ASM({ stringToUTF8(Module.storageRefused || "", $0, $1); }, reason, sizeof reason);
  return reason;
}

// The data files the page downloads in the background, once the field is up.
std::vector<std::string> LateFiles() {
  std::vector<std::string> names;
  const int count = EM_ASM_INT({ return (Module.lateFiles || []).length; });
  for (int i = 0; i < count; ++i) {
    char name[256] = {};
    EM_ASM({ stringToUTF8(Module.lateFiles[$0], $1, $2); }, i, name, sizeof name);
    names.emplace_back(name);
  }
  return names;
}

}  // namespace

// The page's background download of a data file ended: the file is in the
// data folder, or its download failed.
extern "C" EMSCRIPTEN_KEEPALIVE void pelmora_file_settled(const char* name) {
  pelmora::LateFileSettled(name);
}

int main() {
  pelmora::g_playerStorageRefused = StorageRefusal();
  pelmora::platform::ServeEventWorkersFromFrameLoop(true);
  g_game = std::make_unique<PageGame>();
  pelmora::ExpectLateFiles(LateFiles());
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
