#include "state/state_dump.h"

namespace pelmora::headless {

void WriteDataState(JsonWriter& json) { json.Key("fishTable").Null(); }

}  // namespace pelmora::headless
