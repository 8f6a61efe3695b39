#include "render/effect_compiler.h"

namespace pelmora {

// No effect is built into the game yet, so there is nothing that can fail.
bool CompileEffects() { return true; }

}  // namespace pelmora
