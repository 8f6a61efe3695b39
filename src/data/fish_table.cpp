#include "data/fish_table.h"

#include "data/data_tokenizer.h"

namespace pelmora {

FishRecord g_fishTable[kFishRecordCount];

void ParseFishTable(char* text, FishRecord (&table)[kFishRecordCount]) {
  for (FishRecord& record : table) record = FishRecord{};
  DataTokenizer& tokens = g_dataTokenizer;
  tokens.Start(text);  // the header token
  table[0].threshold = tokens.NextInt();
  // The first group is read even when its threshold is 0.
  for (int i = 0;; ++i) {
    table[i].name = tokens.NextName();
    table[i].baseWeight = tokens.NextInt();
    if (i + 1 == kFishRecordCount) break;
    table[i + 1].threshold = tokens.NextInt();
    if (table[i + 1].threshold == 0) break;
  }
}

}  // namespace pelmora
