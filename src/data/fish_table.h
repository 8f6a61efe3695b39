#pragma once

#include <cstdint>

namespace pelmora {

inline constexpr int kFishRecordCount = 30;

// One fish: the reel count it starts from, its Shift-JIS name (inside the fish
// file's kept buffer; null in unused records) and its base weight in grams.
struct FishRecord {
  int32_t threshold = 0;
  const char* name = nullptr;
  int32_t baseWeight = 0;
};

// Ascending thresholds; the record after the last fish holds threshold 0 when
// there is room for it.
extern FishRecord g_fishTable[kFishRecordCount];

// Reads the fish file's tokens (a header, groups of threshold, name and base
// weight, a final threshold 0) into table, which it clears first. Names point
// into text, which must outlive the table.
void ParseFishTable(char* text, FishRecord (&table)[kFishRecordCount]);

}  // namespace pelmora
