#pragma once

#include <string_view>

namespace pelmora {

// The GLSL text of effect resource `resource` (100, 101, 120, 130, 131), built
// into the executable; empty for a resource the game does not carry.
std::string_view EffectSource(int resource);

}  // namespace pelmora
