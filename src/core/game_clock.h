#pragma once

#include <cstdint>

namespace pelmora {

// Seconds from the high-resolution counter, counted from program start so the
// float keeps its sub-second precision however long the machine has been up.
struct SecondsTimer {
  bool useCounter = false;
  uint64_t frequency = 1000;
  double secondsPerTick = 0.001;
  uint64_t origin = 0;

  void Init();
  float Now() const;
};

// The time of the current frame, taken once at its start.
struct GameClock {
  uint32_t tickMs = 0;
  float seconds = 0;
};

extern SecondsTimer g_secondsTimer;
extern GameClock g_gameClock;

// Takes both clock values for this frame and publishes them to the scripts as s.10 and s.11.
void TakeGameClock();
// Who holds the game's time: the player being away, or a screen over the game
// (the history). The time stands still while anyone holds it.
enum class ClockHolder : uint8_t { kAway = 1, kScreen = 2 };
// While the game is held its time stands still: after a hold the clocks stay
// where they were, and after the last release they go on from there, the time
// held left out. Holding twice, or releasing without a hold, does nothing.
void HoldGameClock(ClockHolder holder = ClockHolder::kAway);
void ReleaseGameClock(ClockHolder holder = ClockHolder::kAway);
bool GameClockHeld();
// The clocks back to program start.
void ResetGameClock();

}  // namespace pelmora
