// The packed fish table through the game's own catch rules: reeling longer
// never lands a lighter fish, each pace of the hand lands fish of its own, the
// lake's master wants more than five strokes a second, and a stay of strong
// casts stays within the six digits of the weight counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive_content_fixture.h"
#include "data/fish_table.h"
#include "data/text_tables.h"
#include "fishing/fish_catch.h"
#include "platform/text/cp932_text.h"

namespace pelmora::testing {
namespace {

using FishWeightsTest = ArchiveContentTest;

TEST_F(FishWeightsTest, EveryFishIsHeavierThanAnyCatchOfTheFishBeforeIt) {
  LoadFishTable();
  // Records in use end at the first null name, or at the table's limit when every record is named.
  int fishCount = 0;
  while (fishCount < kFishRecordCount && g_fishTable[fishCount].name != nullptr) ++fishCount;
  ASSERT_GE(fishCount, 2);
  const int lastThreshold = g_fishTable[fishCount - 1].threshold;

  // Each starts at the opposite extreme, so the first weight recorded for a fish replaces both.
  std::vector<int> lightest(static_cast<size_t>(fishCount), INT_MAX);
  std::vector<int> heaviest(static_cast<size_t>(fishCount), INT_MIN);
  // Running 50 counts past the last threshold also samples weights beyond the point where the
  // thresholds end.
  for (int reelCount = 0; reelCount <= lastThreshold + 50; ++reelCount) {
    const int fish = ChooseFish(g_fishTable, reelCount);
    // The result indexes both vectors below, so an index past the counted fish must stop the test
    // here.
    ASSERT_LT(fish, fishCount) << reelCount;
    const int weight = CatchWeight(g_fishTable[fish], fish, reelCount);
    const auto b = static_cast<size_t>(fish);
    lightest[b] = std::min(lightest[b], weight);
    heaviest[b] = std::max(heaviest[b], weight);
  }
  for (size_t b = 1; b < lightest.size(); ++b) {
    // Strictly greater: if one fish reaches 200 and the next starts at 200, this fails.
    EXPECT_GT(lightest[b], heaviest[b - 1])
        << "fish " << b << " from " << lightest[b] << " g, fish " << b - 1 << " up to "
        << heaviest[b - 1] << " g";
  }
}

std::string NameOf(int fish) {
  return platform::Cp932ToUtf8(std::string_view(g_fishTable[fish].name)).text;
}

constexpr std::string_view kMaster = "湖のぬし";

// Full strokes a second times forty give the reversals of a twenty-second reel.
TEST_F(FishWeightsTest, EachPaceOfTheHandLandsItsOwnFishAtABelievableWeight) {
  LoadFishTable();
  struct Case {
    int reelCount;
    std::string_view fish;
    int grams;
  };
  const Case cases[] = {
      {0, "タナゴ", 4},          {29, "タナゴ", 52},    {30, "オイカワ", 53},
      {60, "ウグイ", 170},       {100, "イワナ", 699},  {120, "ヘラブナ", 1329},  // 3 a second
      {160, "サクラマス", 4014}, {180, "コイ", 6509},   {199, "大ゴイ", 10407},
      {200, "大ゴイ", 10736},    {201, kMaster, 15000}, {202, kMaster, 15377},  // 5 a second
      {210, kMaster, 18396},     {250, kMaster, 33493}, {400, kMaster, 90106},
  };
  for (const Case& c : cases) {
    const int fish = ChooseFish(g_fishTable, c.reelCount);
    EXPECT_EQ(NameOf(fish), c.fish) << c.reelCount << " reversals";
    EXPECT_EQ(CatchWeight(g_fishTable[fish], fish, c.reelCount), c.grams)
        << c.reelCount << " reversals";
  }
}

TEST_F(FishWeightsTest, OnlyMoreThanTwoHundredReversalsLandTheMaster) {
  LoadFishTable();
  for (int reelCount = 0; reelCount <= 400; ++reelCount) {
    const int fish = ChooseFish(g_fishTable, reelCount);
    EXPECT_EQ(NameOf(fish) == kMaster, reelCount > 200) << reelCount << " reversals";
    // Below the master every fish is one a hand can land.
    if (reelCount <= 200) {
      EXPECT_LT(CatchWeight(g_fishTable[fish], fish, reelCount), 12000) << reelCount;
    }
  }
}

// Hera hands out five casts a day for ten days; each reeled a little faster
// than five strokes a second lands the master every time.
TEST_F(FishWeightsTest, AStayOfStrongCastsStaysWithinTheWeightCounter) {
  LoadFishTable();
  constexpr int kCasts = 5 * 10;
  constexpr int kStrongReel = 210;
  const int fish = ChooseFish(g_fishTable, kStrongReel);
  int64_t total = 0;
  for (int cast = 0; cast < kCasts; ++cast) {
    total += CatchWeight(g_fishTable[fish], fish, kStrongReel);
  }
  EXPECT_LT(total, 1000000);
}

}  // namespace
}  // namespace pelmora::testing
