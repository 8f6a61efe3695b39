// The packed fish table through the game's own catch rules: reeling longer
// never lands a lighter fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "archive_content_fixture.h"
#include "data/fish_table.h"
#include "data/text_tables.h"
#include "fishing/fish_catch.h"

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

}  // namespace
}  // namespace pelmora::testing
