#include "fishing/fishing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "data/fish_table.h"
#include "data/picture_slots.h"
#include "field/field_scene.h"
#include "fishing/catch_text.h"
#include "platform/text/cp932_text.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"
#include "sound/sound_front_end.h"
#include "support/game_fixture.h"
#include "support/random_states.h"

namespace pelmora::testing {
namespace {

constexpr int kMorning = 0, kDaytime = 1, kEvening = 2, kNight = 3, kRain = 4;

// Fish names as the fish file stores them (Shift-JIS).
constexpr const char* kTanago = "\x83\x5E\x83\x69\x83\x53";  // タナゴ
constexpr const char* kFuna = "\x83\x74\x83\x69";            // フナ
constexpr const char* kKoi = "\x83\x52\x83\x43";             // コイ

// Seeds the generator so that the second draw of a cast, the bite roll, is `fraction`.
void SetBiteRoll(double fraction) {
  const auto roll = static_cast<uint32_t>(fraction * 4294967296.0);
  g_gameRandomState = testing::StateBeforeDraw(testing::StateBeforeDraw(roll));
}

std::string Utf8(std::string_view cp932) { return platform::Cp932ToUtf8(cp932).text; }

class FishingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    g_gameClock.seconds = 100.0f;
    g_dayPhase = kMorning;
    g_frameNo = kSceneScenario;
    g_currentMusic = g_requestedMusic = 1;
    g_fishTable[0] = {5, kTanago, 1};
    g_fishTable[1] = {12, kFuna, 1234};
    g_fishTable[2] = {30, kKoi, 2000};
    g_fishTable[3] = {0, nullptr, 0};  // the end of the fish file
  }

  void Advance(float seconds) { g_gameClock.seconds += seconds; }

  // A cast in the morning that a fish takes, waited out to the first reeling frame.
  void StartReeling() {
    SetBiteRoll(0.0);
    StartFishing();
    g_gameClock.seconds = std::nextafter(g_fishing.deadline, 1e9f);
    FishingWait();
    ASSERT_EQ(g_fishing.subState, 1);
  }

  void ReelFrame(int y) {
    System().SetPointer(500, y);
    Advance(0.016f);
    FishingReel();
  }
};

TEST_F(FishingTest, CastUsesUpOneCastAndWaitsFiveToTwentySeconds) {
  g_sVars[kSysVarCastsLeft] = 3;
  for (double fraction : {0.0, 0.3, 0.999}) {
    SCOPED_TRACE(fraction);
    SetBiteRoll(fraction);
    StartFishing();
    EXPECT_EQ(g_frameNo, kSceneFishing);
    EXPECT_EQ(g_fishing.subState, 0);
    EXPECT_EQ(g_fishing.pictureIndex, 0);
    EXPECT_GE(g_fishing.deadline, 105.0f);
    EXPECT_LE(g_fishing.deadline, 120.0f);
  }
  EXPECT_EQ(g_sVars[kSysVarCastsLeft], 0);
}

TEST_F(FishingTest, BiteChanceFollowsTheDayPhase) {
  struct Case {
    int phase;
    double roll;
    bool bites;
  };
  const Case cases[] = {
      {kMorning, 0.0, true},   {kMorning, 0.85, true}, {kMorning, 0.95, false},
      {kDaytime, 0.35, true},  {kDaytime, 0.5, false}, {kEvening, 0.5, true},
      {kEvening, 0.85, false}, {kNight, 0.0, false},   {kNight, 0.5, false},
      {kRain, 0.0, false},     {kRain, 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "phase " << c.phase << " roll " << c.roll);
    g_dayPhase = c.phase;
    SetBiteRoll(c.roll);
    StartFishing();
    EXPECT_EQ(g_fishing.hooked, c.bites ? 1 : 0);
  }
}

TEST_F(FishingTest, WaitEndsOnlyInTheFirstFramePastTheDeadline) {
  struct Case {
    int phase;
    int subStateAfter;
    uint8_t sceneAfter;
    int musicAfter;
    int scenarioAfter;
  };
  // A bite starts reeling to the fight music; an empty cast starts the passage for it.
  const Case cases[] = {{kMorning, 1, kSceneFishing, 5, 0}, {kNight, 0, kSceneScenario, 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    g_dayPhase = c.phase;
    g_currentScenario = 0;
    g_currentMusic = g_requestedMusic = 1;
    SetBiteRoll(0.0);
    StartFishing();
    g_gameClock.seconds = g_fishing.deadline;
    FishingWait();
    EXPECT_EQ(g_fishing.subState, 0);
    EXPECT_EQ(g_frameNo, kSceneFishing);

    g_gameClock.seconds = std::nextafter(g_fishing.deadline, 1e9f);
    const float now = g_gameClock.seconds;
    FishingWait();
    EXPECT_EQ(g_fishing.subState, c.subStateAfter);
    EXPECT_EQ(g_frameNo, c.sceneAfter);
    EXPECT_EQ(g_currentMusic, c.musicAfter);
    EXPECT_EQ(g_requestedMusic, c.musicAfter);
    EXPECT_EQ(g_currentScenario, c.scenarioAfter);
    if (c.subStateAfter == 1) {
      EXPECT_EQ(g_fishing.deadline, now + 20.0f);
    }
  }
}

TEST_F(FishingTest, EachReversalOfThePointerCountsOnce) {
  struct Case {
    const char* name;
    std::vector<int> pointerY;
    int reelCount;
    int direction;
  };
  const Case cases[] = {
      {"no movement", {400, 400, 400}, 0, 0},
      {"up, down, up, down", {400, 300, 500, 200, 600}, 4, 0},
      {"a long stroke up", {400, 300, 200, 100}, 1, 1},
      {"a pause mid-stroke", {400, 300, 300, 300, 350}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFishing();
    StartReeling();
    for (int y : c.pointerY) ReelFrame(y);
    EXPECT_EQ(g_fishing.reelCount, c.reelCount);
    EXPECT_EQ(g_reelDirection, c.direction);
    EXPECT_EQ(g_fishing.subState, 1);
  }
}

TEST_F(FishingTest, StrokesQuickerThanTheFrameRateCountEveryTurn) {
  // Motions before the bite are not reeling.
  for (int y : {100, 700, 100, 700}) System().SetPointer(500, y);
  StartReeling();
  // A heavily loaded machine: one frame while the player turns four times.
  for (int y : {400, 300, 500, 200, 600}) System().SetPointer(500, y);
  Advance(0.2f);
  FishingReel();
  EXPECT_EQ(g_fishing.reelCount, 4);
  EXPECT_EQ(g_reelDirection, 0);
  EXPECT_FLOAT_EQ(g_fishing.strokeTime, g_gameClock.seconds) << "the gauge glows";
  // The next frame sees no motion and counts nothing more.
  Advance(0.2f);
  FishingReel();
  EXPECT_EQ(g_fishing.reelCount, 4);
}

TEST_F(FishingTest, ReelingAlternatesItsPicturesAndEndsTwentySecondsAfterTheBite) {
  StartReeling();
  const float end = g_fishing.deadline;
  for (int picture : {2, 3, 2}) {
    Advance(0.11f);
    FishingReel();
    EXPECT_EQ(g_fishing.pictureIndex, picture);
  }
  g_gameClock.seconds = end;
  FishingReel();
  EXPECT_EQ(g_fishing.subState, 1);
  g_gameClock.seconds = std::nextafter(end, 1e9f);
  FishingReel();
  EXPECT_EQ(g_fishing.subState, 2);
}

TEST_F(FishingTest, CatchDependsOnTheReelCount) {
  struct Case {
    int reelCount;
    int weight;
    const char* line;  // the script line without its leading picture tag
  };
  const Case cases[] = {
      // Below the first threshold: the first fish, weight cut toward zero.
      {0, -7, "タナゴ（－７ｇ）が釣れた。 "},
      {4, 0, "タナゴ（０ｇ）が釣れた。 "},
      {11, 11, "タナゴ（１１ｇ）が釣れた。 "},
      {12, 1234, "フナ（１２３４ｇ）が釣れた。 "},
      {29, 1290, "フナ（１２９０ｇ）が釣れた。 "},
      {30, 2000, "コイ（２０００ｇ）が釣れた。 "},
      // Past the last fish's threshold: still the last fish, by its own formula.
      {500, 5924, "コイ（５９２４ｇ）が釣れた。 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reelCount);
    g_sVars[kSysVarCaughtWeight] = 100;
    g_dayPhase = kEvening;
    g_frameNo = kSceneFishing;
    g_fishing.subState = 2;
    g_fishing.reelCount = c.reelCount;
    FishingCatch();
    EXPECT_EQ(g_sVars[kSysVarCaughtWeight], 100 + c.weight);
    EXPECT_EQ(Utf8(g_pScriptSource), std::string("[image 2 layer=0 pos=center top=200]\\　") +
                                         c.line + "[playse 7][l][exit] \n");
    EXPECT_EQ(g_frameNo, kSceneScenario);
    EXPECT_EQ(g_currentMusic, kEvening);
    EXPECT_EQ(g_requestedMusic, kEvening);
  }
}

// The catch message shows picture slot 2: the card of the fish caught, by its
// place in the fish table, or the general catch picture for a fish without one.
TEST_F(FishingTest, CatchShowsTheCardOfTheFishCaught) {
  struct Card : platform::Texture {
    int Width() const override { return 400; }
    int Height() const override { return 300; }
  };
  g_generalCatchPicture = {std::make_shared<Card>(), 400, 300};
  g_fishPictures[0] = {std::make_shared<Card>(), 400, 300};
  g_fishPictures[2] = {std::make_shared<Card>(), 400, 300};  // fish 1 has no card
  struct Case {
    int reelCount;
    const PictureSlot* shown;
  };
  for (const Case& c : {Case{0, &g_fishPictures[0]}, Case{30, &g_fishPictures[2]},
                        Case{12, &g_generalCatchPicture}, Case{500, &g_fishPictures[2]}}) {
    SCOPED_TRACE(c.reelCount);
    g_fishing.reelCount = c.reelCount;
    FishingCatch();
    EXPECT_EQ(g_pictureSlots[kCatchPictureSlot].texture, c.shown->texture);
    EXPECT_EQ(g_pictureSlots[kCatchPictureSlot].width, 400);
  }
  for (int i = 0; i < kFishPictureCount; ++i) ShowFishPicture(i);  // every index is safe
  ShowFishPicture(-1);
  ShowFishPicture(kFishPictureCount);
  EXPECT_EQ(g_pictureSlots[kCatchPictureSlot].texture, g_generalCatchPicture.texture);
}

TEST_F(FishingTest, CatchTextKeepsItsTagsWithAnOverlongName) {
  // One single byte first, so the cut falls in the middle of a two-byte character.
  std::string name = "a";
  for (int i = 0; i < 400; ++i) name += "\x8B\x9B";  // 魚
  char text[kCatchTextBytes];
  FormatCatchText(name.c_str(), 12, text);
  const std::string utf8 = Utf8(text);
  EXPECT_EQ(
      utf8, "[image 2 layer=0 pos=center top=200]\\　a" + [] {
        std::string fish;
        for (int i = 0; i < (kCatchNameBytes - 1) / 2; ++i) fish += "魚";
        return fish;
      }() + "（１２ｇ）が釣れた。 [playse 7][l][exit] \n");
}

TEST_F(FishingTest, CatchWithoutAFishTableNamesNoFish) {
  for (FishRecord& record : g_fishTable) record = FishRecord{};
  g_fishing.reelCount = 3;
  FishingCatch();
  EXPECT_EQ(Utf8(g_pScriptSource),
            "[image 2 layer=0 pos=center top=200]\\　（５ｇ）が釣れた。 [playse 7][l][exit] \n");
}

}  // namespace
}  // namespace pelmora::testing
