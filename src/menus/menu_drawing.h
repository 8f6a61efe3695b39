#pragma once

#include "core/math_types.h"
#include "menus/menu_screen.h"

namespace pelmora {

// The small mark in the bottom left corner of the play scenes that opens the
// game menu where there is no Escape key or right button (a touch screen, the
// page in full screen); clear of the counters in the other corners and of the
// notice line beside it.
inline constexpr IntRect kMenuMarkRect{2, 706, 46, 760};

// The screen over the held picture; over the title picture when the title is
// under it (its settings and its question).
void DrawMenuScreen(const MenuScreen& screen, bool overTitle);
void DrawMenuMark();

}  // namespace pelmora
