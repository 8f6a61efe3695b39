/*
 * Folds window focus, minimising and the player's setting into one paused state that stops the
 * game clock and the sound together.
 */
#include "app/away_pause.h"

#include "core/audio_mixer.h"
#include "core/game_clock.h"
#include "core/services.h"

namespace pelmora {

namespace {

struct Away {
  bool focused = true;
  bool minimised = false;
  bool pauseWhenAway = true;
  bool paused = false;
};
Away g_away;

void Update() {
  const bool pause = g_away.pauseWhenAway && (!g_away.focused || g_away.minimised);
  // Only a change goes further: minimising a window that has already lost the focus must not hold
  // the clock twice.
  if (pause == g_away.paused) return;
  g_away.paused = pause;
  if (pause) {
    HoldGameClock(ClockHoldReason::kAway);
  } else {
    ReleaseGameClock(ClockHoldReason::kAway);
  }
  if (platform::g_services.audio != nullptr) platform::g_services.audio->SetPaused(pause);
}

}  // namespace

void NoteWindowFocus(bool focused) {
  g_away.focused = focused;
  Update();
}

void NoteWindowMinimised(bool minimised) {
  g_away.minimised = minimised;
  Update();
}

void SetPauseWhenAway(bool on) {
  g_away.pauseWhenAway = on;
  Update();
}

bool GamePausedAway() { return g_away.paused; }

void ResetAwayPause() {
  // Clearing g_away forgets the pause, so a later Update would see no change and leave the sound
  // off.
  if (g_away.paused && platform::g_services.audio != nullptr) {
    platform::g_services.audio->SetPaused(false);
  }
  g_away = {};
}

}  // namespace pelmora
