#include "state/state_dump.h"

namespace pelmora::headless {

void WriteFishingState(JsonWriter& json) { json.Key("fishing").Null(); }

}  // namespace pelmora::headless
