#pragma once

#include <string_view>

#include "core/math_types.h"
#include "menus/menu_screen.h"

namespace pelmora {

// The small mark in the bottom left corner of the play scenes that opens the
// game menu where there is no Escape key or right button (a touch screen, the
// page in full screen); clear of the counters in the other corners and of the
// notice line beside it.
inline constexpr IntRect kMenuMarkRect{2, 706, 46, 760};

// The screen over the held picture; over the title picture when the title is
// under it (its settings and its question). A hint line of keys, when there is
// one, sits at the foot of its panel.
void DrawMenuScreen(const MenuScreen& screen, bool overTitle, std::string_view hint);
void DrawMenuMark();

}  // namespace pelmora
