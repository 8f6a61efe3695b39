#pragma once

namespace pelmora {

// Compiles the five effects of the 3D world in their catalogue order, stopping at
// the first that fails (after its message); false then.
bool CompileEffects();

}  // namespace pelmora
