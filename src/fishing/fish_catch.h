#pragma once

#include "data/fish_table.h"

namespace pelmora {

// The record a reel count catches: the fish just before the first one whose
// threshold lies above the count. A count at or past the last fish's threshold
// catches the last fish; records without a name are no fish.
int ChooseFish(const FishRecord (&table)[kFishRecordCount], int reelCount);

// The reel count from which the table's last fish is caught.
int BestFishCount(const FishRecord (&table)[kFishRecordCount]);

// Grams of record `index` caught with this reel count, cut toward zero and
// held to the int range whatever the table says.
int CatchWeight(const FishRecord& fish, int index, int reelCount);

}  // namespace pelmora
