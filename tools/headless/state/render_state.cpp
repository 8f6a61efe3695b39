#include "state/state_dump.h"

namespace pelmora::headless {

void WriteRenderState(JsonWriter& json) { json.Key("render").Null(); }

}  // namespace pelmora::headless
