#pragma once

#include <optional>
#include <span>

#include "core/math_types.h"
#include "core/system.h"

namespace pelmora {

enum class JumpDirection { kLeft, kRight, kUp, kDown };

// Where the d-pad takes the pointer among the things a click would open (their
// client-pixel rectangles): the centre of the next one in screen order for right
// and down, of the one before for left and up, going round at the ends. Left and
// right go through them from left to right, up and down from top to bottom. The
// one the pointer is on is where it stands; from elsewhere the pointer's own
// place counts. Nothing when there is nothing to go to.
std::optional<platform::PointerPosition> JumpTarget(std::span<const IntRect> targets,
                                                    platform::PointerPosition from,
                                                    JumpDirection direction);

}  // namespace pelmora
