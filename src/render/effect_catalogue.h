#pragma once

#include <span>

#include "render/effect.h"

namespace pelmora {

// The effects compiled at start-up, in their compilation order: 100 basic,
// 101 shadow map, 120 water, 130 basic and fade, 131 smoke.
std::span<const EffectDesc> EffectCatalogue();

}  // namespace pelmora
