/*
 * Adds the filled rows of the fish table to the dump as threshold, name and base weight, with
 * names converted from CP932 because the writer passes bytes through unchanged.
 */
#include "data/fish_table.h"
#include "platform/text/cp932_text.h"
#include "state/state_dump.h"

namespace pelmora::headless {

void WriteDataState(JsonWriter& json) {
  json.Key("fishTable").BeginArray();
  for (const FishRecord& record : g_fishTable) {
    if (record.name == nullptr) continue;  // not filled by the fish file
    json.BeginArray()
        .Int(record.threshold)
        .String(platform::Cp932ToUtf8(record.name).text)
        .Int(record.baseWeight)
        .EndArray();
  }
  json.EndArray();
}

}  // namespace pelmora::headless
