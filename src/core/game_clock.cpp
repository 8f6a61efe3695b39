#include "core/game_clock.h"

#include <bit>

#include "core/services.h"
#include "core/system.h"
#include "core/variables.h"

namespace pelmora {

SecondsTimer g_secondsTimer;
GameClock g_gameClock;

void SecondsTimer::Init() {
  const uint64_t counterFrequency = platform::Sys().PerformanceFrequency();
  useCounter = counterFrequency != 0;
  frequency = useCounter ? counterFrequency : 1000;
  secondsPerTick = 1.0 / static_cast<double>(frequency);
  origin = useCounter ? platform::Sys().PerformanceCounter() : platform::Sys().TickMs();
}

float SecondsTimer::Now() const {
  const uint64_t reading =
      useCounter ? platform::Sys().PerformanceCounter() : platform::Sys().TickMs();
  return static_cast<float>(static_cast<double>(reading - origin) * secondsPerTick);
}

void TakeGameClock() {
  g_gameClock.tickMs = platform::Sys().TickMs();
  g_gameClock.seconds = g_secondsTimer.Now();
  g_sVars[kSysVarTickMs] = static_cast<int32_t>(g_gameClock.tickMs);
  g_sVars[kSysVarSeconds] = std::bit_cast<int32_t>(g_gameClock.seconds);
}

void ResetGameClock() {
  g_secondsTimer = {};
  g_gameClock = {};
}

}  // namespace pelmora
