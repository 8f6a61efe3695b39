#include "state/state_dump.h"

namespace pelmora::headless {

void WriteSoundState(JsonWriter& json) { json.Key("sound").Null(); }

}  // namespace pelmora::headless
