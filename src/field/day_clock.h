#pragma once

#include <cstdint>

namespace pelmora {

// Phases of the day; a phase is also the channel of its music and its light preset.
enum DayPhase : int32_t {
  kPhaseMorning = 0,
  kPhaseDaytime = 1,
  kPhaseEvening = 2,
  kPhaseNight = 3,
  kPhaseRain = 4,
};

extern int32_t g_dayPhase;
// Where the four-step day has got to, 0 to kLastPhaseStep; it counts on while it rains.
extern int32_t g_phaseStep;
inline constexpr int32_t kLastPhaseStep = 3;
// The millisecond tick of the last phase change.
extern uint32_t g_lastPhaseChange;

// Night, at the last step of a day that has not begun: the first field frame
// starts day 1.
void ResetDayClock();

// Once per field frame: after two minutes, or when a script asks, the phase
// changes (perhaps to rain) with its light, music and smoke; after the tenth
// day the ending passage starts.
void DayClockTick();

}  // namespace pelmora
