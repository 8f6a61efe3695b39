#include "field/day_clock.h"

#include <limits>

#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "render/render_requests.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "sound/sound_front_end.h"

namespace pelmora {

int32_t g_dayPhase = kPhaseNight;
int32_t g_phaseStep = 3;
uint32_t g_lastPhaseChange = 0;

namespace {

constexpr uint32_t kPhaseMs = 120000;
constexpr int kLastDay = 10;
constexpr int kNightSmoke = 200;

// Indexed by the phase.
constexpr int kRainChance[] = {10, 15, 5, 10, 20};  // percent
constexpr int kPhaseLevel[] = {80, 90, 50, 10, 5};

bool RollForRain() {
  const float roll = static_cast<float>(CentredGameRandom()) * 100.0f;
  return roll < static_cast<float>(kRainChance[g_dayPhase]);
}

void EnterPhase(int32_t phase) {
  g_dayPhase = phase;
  QueueLightTransition(phase);
  PlayBgm(phase);
}

// The phase that follows when no rain comes.
int32_t NextDryPhase() {
  switch (g_dayPhase) {
    case kPhaseNight:
      return kPhaseMorning;
    case kPhaseRain: {
      // The rain ends into the phase the day has reached meanwhile.
      StopRain();
      if (g_phaseStep == kPhaseNight) SetSmokeCount(kNightSmoke);
      return g_phaseStep;
    }
    case kPhaseEvening:
      StartSmokeRamp(kNightSmoke);
      return kPhaseNight;
    default:
      return g_dayPhase + 1;
  }
}

void ChangePhase() {
  g_sVars[kSysVarForcePhase] = 0;
  g_phaseStep += 1;
  if (g_phaseStep > kLastPhaseStep) {
    // A script may have set the counter to the largest int: it stays there, past the last day.
    int32_t& day = g_sVars[kSysVarDay];
    if (day < std::numeric_limits<int32_t>::max()) day += 1;
    g_phaseStep = 0;
  }
  if (RollForRain()) {
    if (g_dayPhase != kPhaseRain) {
      // The light is queued before the rain, so a pass list with one free slot keeps the light.
      EnterPhase(kPhaseRain);
      StartRain();
    }
  } else {
    EnterPhase(NextDryPhase());
  }
  // The night fires smoke only at night.
  if (g_dayPhase != kPhaseNight) StartSmokeRamp(0);
  g_sVars[kSysVarPhaseLevel] = kPhaseLevel[g_dayPhase];
  g_sVars[kSysVarDaylight] = g_dayPhase <= kPhaseEvening ? 1 : 0;
  g_lastPhaseChange = g_gameClock.tickMs;
}

}  // namespace

void ResetDayClock() {
  g_dayPhase = kPhaseNight;
  g_phaseStep = kLastPhaseStep;
  g_lastPhaseChange = 0;
}

void DayClockTick() {
  // Unsigned, so the clock wrapping round still counts as time passing.
  const uint32_t since = g_gameClock.tickMs - g_lastPhaseChange;
  if (since > kPhaseMs || g_sVars[kSysVarForcePhase] != 0) ChangePhase();
  // Repeats on every field frame while the day counter stays past the last day.
  if (g_sVars[kSysVarDay] > kLastDay) {
    g_scriptRunning = 1;
    StartScenarioPassage(kEndingPassage);
    g_frameNo = kSceneScenario;
  }
}

}  // namespace pelmora
