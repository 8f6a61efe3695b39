/*
 * Turns a reel count into a catch: ChooseFish finds the record, and CatchWeight works out the
 * grams from that record and its index.
 */
#include "fishing/fish_catch.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace pelmora {

int ChooseFish(const FishRecord (&table)[kFishRecordCount], int reelCount) {
  int lastFish = 0;
  for (int j = 1; j < kFishRecordCount && table[j].name != nullptr; ++j) {
    if (table[j].threshold > reelCount) return j - 1;
    lastFish = j;
  }
  return lastFish;
}

int BestFishCount(const FishRecord (&table)[kFishRecordCount]) {
  // No threshold lies above the largest int, so the search runs on to the last named record.
  return table[ChooseFish(table, std::numeric_limits<int>::max())].threshold;
}

int CatchWeight(const FishRecord& fish, int index, int reelCount) {
  const float squared = static_cast<float>(index * index);
  // With index 2, base weight 100 and 10 turns past the threshold: 10 * 1.67 * 5 + 100 = 183.5,
  // cut to 183.
  const double grams =
      (static_cast<double>(reelCount) - fish.threshold) * 1.67 * (squared + 1.0) + fish.baseWeight;
  // Tested while still a double, because converting an out-of-range double to int is undefined.
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  if (grams <= kLowest) return std::numeric_limits<int32_t>::min();
  if (grams >= kHighest) return std::numeric_limits<int32_t>::max();
  return static_cast<int>(std::trunc(grams));
}

}  // namespace pelmora
