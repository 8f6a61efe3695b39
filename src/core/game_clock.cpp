/*
 * Turns the platform's millisecond tick and its counter into one pair of times per frame, which
 * TakeGameClock stores in g_gameClock and copies to the script variables. A hold freezes both at
 * saved readings, and the last release shifts tickOffset and the timer's origin by the time held,
 * so neither jumps. SecondsTimer::Init must come before any hold, since it picks the source of
 * those readings.
 */
#include "core/game_clock.h"

#include <cstring>

#include "core/services.h"
#include "core/system.h"
#include "core/variables.h"

namespace pelmora {

SecondsTimer g_secondsTimer;
GameClock g_gameClock;

namespace {

struct ClockHold {
  bool held = false;
  uint8_t reasons = 0;  // ClockHoldReason bits
  uint32_t tickAtHold = 0;
  uint64_t readingAtHold = 0;  // of the seconds timer's source
  uint32_t tickOffset = 0;     // all the time spent away, in milliseconds
};
ClockHold g_hold;

uint64_t TimerReading() {
  return g_secondsTimer.useCounter ? platform::Sys().PerformanceCounter()
                                   : platform::Sys().TickMs();
}

}  // namespace

void SecondsTimer::Init() {
  const uint64_t counterFrequency = platform::Sys().PerformanceFrequency();
  useCounter = counterFrequency != 0;
  // Without a counter the source is TickMs, so a reading 1500 past the origin gives 1.5 seconds.
  frequency = useCounter ? counterFrequency : 1000;
  secondsPerTick = 1.0 / static_cast<double>(frequency);
  origin = TimerReading();
}

float SecondsTimer::Now() const {
  const uint64_t reading = g_hold.held ? g_hold.readingAtHold : TimerReading();
  return static_cast<float>(static_cast<double>(reading - origin) * secondsPerTick);
}

void TakeGameClock() {
  const uint32_t tick = g_hold.held ? g_hold.tickAtHold : platform::Sys().TickMs();
  // Unsigned subtraction stays right when the tick wraps past 2^32. Held at 5000 and released at
  // 8000, the offset is 3000, so tick 8016 gives 5016.
  g_gameClock.tickMs = tick - g_hold.tickOffset;
  g_gameClock.seconds = g_secondsTimer.Now();
  g_sVars[kSysVarTickMs] = static_cast<int32_t>(g_gameClock.tickMs);
  // The variable holds the float's bits. (memcpy rather than std::bit_cast:
  // not every standard library the game is built with has it yet.)
  static_assert(sizeof(int32_t) == sizeof(float));
  std::memcpy(&g_sVars[kSysVarSeconds], &g_gameClock.seconds, sizeof(float));
}

void HoldGameClock(ClockHoldReason reason) {
  g_hold.reasons |= static_cast<uint8_t>(reason);
  if (g_hold.held) return;
  g_hold.tickAtHold = platform::Sys().TickMs();
  g_hold.readingAtHold = TimerReading();
  g_hold.held = true;
}

void ReleaseGameClock(ClockHoldReason reason) {
  g_hold.reasons &= static_cast<uint8_t>(~static_cast<uint8_t>(reason));
  // With both reasons set (3), releasing kAway leaves 2 and the clock stays held.
  if (!g_hold.held || g_hold.reasons != 0) return;
  g_hold.tickOffset += platform::Sys().TickMs() - g_hold.tickAtHold;
  g_secondsTimer.origin += TimerReading() - g_hold.readingAtHold;
  g_hold.held = false;
}

bool GameClockHeld() { return g_hold.held; }

void ResetGameClock() {
  g_secondsTimer = {};
  g_gameClock = {};
  g_hold = {};
}

}  // namespace pelmora
