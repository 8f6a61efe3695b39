/*
 * Writes the reader tools' status as one nested object.
 */
#include "reader/reader_tools.h"
#include "state/state_dump.h"

namespace pelmora::headless {

void WriteReaderState(JsonWriter& json) {
  // One status value is taken up front, so the keys below all come from the same call.
  const ReaderToolsStatus tools = CurrentReaderToolsStatus();
  json.Key("tools").BeginObject();
  json.Key("skipping").Bool(tools.skipping);
  json.Key("auto").Bool(tools.autoOn);
  json.Key("hidden").Bool(tools.hidden);
  json.Key("backlogOpen").Bool(tools.backlogOpen);
  json.Key("backlogPages").Int(tools.backlogPages);
  json.Key("textSpeed").Int(tools.textSpeed);
  json.EndObject();
}

}  // namespace pelmora::headless
