#pragma once

#include <optional>
#include <string_view>

#include "core/pad_controls.h"
#include "core/system.h"

namespace pelmora {

// The key a pad button stands for: the pad does what the keys do, wherever
// they do it (the title, the menus, the settings), and follows them when they
// change. A turns the page as Space does; a held right shoulder is a held Ctrl.
// The d-pad and the sticks move the pointer instead.
std::optional<platform::Key> KeyOfButton(platform::PadButton button);

// The name printed on the pad button that stands for the key, for hints that
// name the key; empty when no button does. Escape is B, not Start; Enter is A
// as Space is.
std::string_view ButtonNameFor(platform::Key key);

}  // namespace pelmora
