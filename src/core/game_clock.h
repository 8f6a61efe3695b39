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
// Why the game's time stands still: the player is away, or an overlay (a menu,
// the backlog, the fish log) holds the game. Each reason holds on its own, so
// coming back to the window while a menu is open leaves the clock held.
enum class ClockHoldReason : uint8_t { kAway = 1, kOverlay = 2 };
// After the first hold the clocks stay where they were, and after the last
// release they go on from there, the time held left out. Holding twice for one
// reason, or releasing one that does not hold, does nothing.
void HoldGameClock(ClockHoldReason reason);
void ReleaseGameClock(ClockHoldReason reason);
bool GameClockHeld();
// The clocks back to program start.
void ResetGameClock();

}  // namespace pelmora
