#include "state/state_dump.h"

namespace pelmora::headless {

void WriteFieldState(JsonWriter& json) { json.Key("field").Null(); }

}  // namespace pelmora::headless
