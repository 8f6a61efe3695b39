/*
 * Drives DayClockTick through timed and forced phase changes, rain and the ending. A test sets the
 * globals for phase, step and last change, calls the tick and reads back the globals and system
 * variables it leaves. The step runs from 0 to 3 and keeps counting through rain, so it tells
 * which phase follows when the rain ends; a new morning at step 0 adds a day. The next random draw
 * decides on rain, so tests that expect a change fix the generator's state first.
 */
#include "field/day_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "field/field_scene.h"
#include "render/render_context.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "sound/sound_front_end.h"
#include "support/game_fixture.h"
#include "support/random_states.h"

namespace pelmora {
namespace {

// Placed in g_requestedMusic before a tick; finding it there afterwards shows that no music was
// requested.
constexpr int kUntouched = 99;

// The state that makes the next GameRandom draw return about x.
uint32_t StateBefore(double x) {
  // The wanted fraction is turned into a 32-bit draw by multiplying with 2^32, so 0.99 becomes
  // 4252017623. x must stay below 1 for the result to fit the cast.
  return testing::StateBeforeDraw(static_cast<uint32_t>(x * 4294967296.0));
}

constexpr double kRain = 0.01;  // rolls 1: below every rain chance
constexpr double kDry = 0.99;   // rolls 99

class DayClockTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    g_frameNo = kSceneField;
    g_requestedMusic = kUntouched;
    // At 500000 ms, a last change of 0 lies well beyond the 120000 ms of a phase, so tests that
    // set 0 make a change due.
    g_gameClock.tickMs = 500000;
  }
};

TEST_F(DayClockTest, ThePhaseChangesAfterMoreThanTwoMinutes) {
  g_dayPhase = kPhaseDaytime;
  g_phaseStep = 1;
  // The limit is exclusive: 120000 ms elapsed changes nothing, 120001 does.
  g_lastPhaseChange = g_gameClock.tickMs - 120000;
  g_gameRandomState = StateBefore(kDry);
  DayClockTick();
  EXPECT_EQ(g_dayPhase, kPhaseDaytime) << "exactly two minutes";

  g_gameClock.tickMs += 1;
  DayClockTick();
  EXPECT_EQ(g_dayPhase, kPhaseEvening);
  EXPECT_EQ(g_phaseStep, 2);
  EXPECT_EQ(g_lastPhaseChange, g_gameClock.tickMs);
  EXPECT_EQ(g_requestedMusic, kPhaseEvening);
  EXPECT_EQ(g_sVars[kSysVarPhaseLevel], 50);
  EXPECT_EQ(g_sVars[kSysVarDaylight], 1);
}

TEST_F(DayClockTest, EachChangeFollowsTheDayAndTheRain) {
  struct Case {
    const char* what;
    int phase, step;
    double draw;
    int phaseAfter, stepAfter, dayAfter;
    int music;  // kUntouched when the music is left alone
    int level, daylight;
  };
  // When rain ends, step 2 leads to night with step 3, and step 3 to a new morning with step 0 and
  // one more day. A roll of 19 keeps rain going but does not start it in the daytime. Continued
  // rain leaves the music alone, while a change of phase requests the music with the phase's own
  // number.
  const Case cases[] = {
      {"the first field frame starts day 1", kPhaseNight, 3, kDry, kPhaseMorning, 0, 1,
       kPhaseMorning, 80, 1},
      {"evening turns to night", kPhaseEvening, 2, kDry, kPhaseNight, 3, 0, kPhaseNight, 10, 0},
      {"rain comes in the morning", kPhaseMorning, 0, kRain, kPhaseRain, 1, 0, kPhaseRain, 5, 0},
      {"rain continues", kPhaseRain, 1, kRain, kPhaseRain, 2, 0, kUntouched, 5, 0},
      {"rain ends into the night at step 3", kPhaseRain, 2, kDry, kPhaseNight, 3, 0, kPhaseNight,
       10, 0},
      {"rain ends into a new day", kPhaseRain, 3, kDry, kPhaseMorning, 0, 1, kPhaseMorning, 80, 1},
      {"a roll of 19 is rain only in the rain", kPhaseRain, 0, 0.19, kPhaseRain, 1, 0, kUntouched,
       5, 0},
      {"a roll of 19 is dry in the daytime", kPhaseDaytime, 1, 0.19, kPhaseEvening, 2, 0,
       kPhaseEvening, 50, 1},
  };
  for (const Case& c : cases) {
    g_dayPhase = c.phase;
    g_phaseStep = c.step;
    g_sVars[kSysVarDay] = 0;
    g_requestedMusic = kUntouched;
    g_lastPhaseChange = 0;
    g_gameRandomState = StateBefore(c.draw);
    DayClockTick();
    EXPECT_EQ(g_dayPhase, c.phaseAfter) << c.what;
    EXPECT_EQ(g_phaseStep, c.stepAfter) << c.what;
    EXPECT_EQ(g_sVars[kSysVarDay], c.dayAfter) << c.what;
    EXPECT_EQ(g_requestedMusic, c.music) << c.what;
    EXPECT_EQ(g_sVars[kSysVarPhaseLevel], c.level) << c.what;
    EXPECT_EQ(g_sVars[kSysVarDaylight], c.daylight) << c.what;
    EXPECT_EQ(g_lastPhaseChange, g_gameClock.tickMs) << c.what;
  }
}

TEST_F(DayClockTest, AScriptForcesAChangeAtTheNextFieldFrame) {
  g_dayPhase = kPhaseMorning;
  g_phaseStep = 0;
  // One second after the last change nothing is due by time, so the variable alone brings the
  // change. The tick clears it; otherwise the second tick would change the phase again.
  g_lastPhaseChange = g_gameClock.tickMs - 1000;
  g_gameRandomState = StateBefore(kDry);
  g_sVars[kSysVarForcePhase] = 7;
  DayClockTick();
  EXPECT_EQ(g_dayPhase, kPhaseDaytime);
  EXPECT_EQ(g_sVars[kSysVarForcePhase], 0);
  DayClockTick();
  EXPECT_EQ(g_dayPhase, kPhaseDaytime) << "one change per request";
}

TEST_F(DayClockTest, ThePassingOfTheLastDayStartsTheEndingOnEveryFieldFrame) {
  struct Case {
    const char* what;
    int32_t day, dayAfter;
  };
  // The ending starts once the counter is above 10, and the new morning after step 3 raises it
  // from 10 to 11.
  const Case cases[] = {
      {"the tenth day ends", 10, 11},
      // A script may set the counter to the largest int: it stays there instead of
      // wrapping to a negative day that never ends.
      {"the largest day counter ends", INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    g_frameNo = kSceneField;
    g_dayPhase = kPhaseNight;
    g_phaseStep = 3;
    g_sVars[kSysVarDay] = c.day;
    g_lastPhaseChange = 0;
    g_gameRandomState = StateBefore(kDry);
    g_scriptRunning = 0;
    DayClockTick();
    EXPECT_EQ(g_sVars[kSysVarDay], c.dayAfter) << c.what;
    EXPECT_EQ(g_frameNo, kSceneScenario) << c.what;
    EXPECT_EQ(g_currentScenario, 4) << c.what;
    EXPECT_EQ(g_scriptRunning, 1) << c.what;

    // Back in the field, the ending starts again, with no phase change in between.
    g_frameNo = kSceneField;
    // Both values are cleared so that the second tick has to set them anew. The day stays as it
    // was, since the first tick has just renewed the time of the last change.
    g_currentScenario = 0;
    g_scriptRunning = 0;
    DayClockTick();
    EXPECT_EQ(g_frameNo, kSceneScenario) << c.what;
    EXPECT_EQ(g_currentScenario, 4) << c.what;
    EXPECT_EQ(g_sVars[kSysVarDay], c.dayAfter) << c.what;
  }
}

// When rain begins the light transition is queued first, then the rain: with one
// free slot in the pass list the light change is kept and the rain is not queued.
TEST_F(DayClockTest, RainQueuesTheLightBeforeTheRain) {
  struct Case {
    const char* what;
    int taken;  // slots already holding a reserved code
    std::vector<int32_t> queued;
  };
  const Case cases[] = {
      {"an empty pass list", 0, {kPassLightTransition, kPassRain}},
      {"one free slot", kPassSlots - 1, {kPassLightTransition}},
  };
  for (const Case& c : cases) {
    int32_t* list = g_renderContext.passList;
    std::fill(list, list + kPassSlots, kPassEmpty);
    std::fill(list, list + c.taken, kPassCrossFade);
    g_dayPhase = kPhaseMorning;
    g_phaseStep = 0;
    g_lastPhaseChange = 0;
    g_gameRandomState = StateBefore(kRain);
    DayClockTick();
    ASSERT_EQ(g_dayPhase, kPhaseRain) << c.what;
    EXPECT_EQ(std::vector<int32_t>(list + c.taken, list + c.taken + c.queued.size()), c.queued)
        << c.what;
    EXPECT_EQ(std::count(list, list + kPassSlots, kPassEmpty),
              kPassSlots - c.taken - static_cast<int>(c.queued.size()))
        << c.what;
    // The pool holds its 1000 entries in both cases, also when the rain pass found no free slot.
    EXPECT_EQ(g_renderContext.rainPool.size(), 1000u) << c.what;
  }
}

TEST_F(DayClockTest, TenDaysDoNotEndTheGame) {
  g_sVars[kSysVarDay] = 10;
  // No change is due, so the counter stays at 10; the ending waits until that day is over.
  g_lastPhaseChange = g_gameClock.tickMs;
  DayClockTick();
  EXPECT_EQ(g_frameNo, kSceneField);
}

}  // namespace
}  // namespace pelmora
