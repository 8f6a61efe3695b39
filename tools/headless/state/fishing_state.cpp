/*
 * Writes the fishing state into the dump under one key, as the raw numbers the game holds, whether
 * or not fishing is going on at the time.
 */
#include "fishing/fishing.h"
#include "state/state_dump.h"

namespace pelmora::headless {

void WriteFishingState(JsonWriter& json) {
  json.Key("fishing").BeginObject();
  json.Key("subState").Int(g_fishing.subState);
  json.Key("pictureIndex").Int(g_fishing.pictureIndex);
  json.Key("hooked").Int(g_fishing.hooked);
  json.Key("reelCount").Int(g_fishing.reelCount);
  json.Key("deadline").Number(g_fishing.deadline);
  json.Key("reelDirection").Int(g_reelDirection);
  json.EndObject();
}

}  // namespace pelmora::headless
