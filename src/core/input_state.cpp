#include "core/input_state.h"

namespace pelmora {

InputState g_input;

}  // namespace pelmora
