#pragma once

#include <optional>

#include "core/pad_controls.h"
#include "core/system.h"

namespace pelmora {

// The key a pad button stands for: the pad does what the keys do, wherever
// they do it (the title, the menus, the settings), and follows them when they
// change. A turns the page as Space does; a held right shoulder is a held Ctrl.
// The d-pad and the sticks move the pointer instead.
std::optional<platform::Key> KeyOfButton(platform::PadButton button);

}  // namespace pelmora
