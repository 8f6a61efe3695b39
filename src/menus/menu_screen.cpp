/*
 * Lays out menu lines by screen kind and finds the line at a point. Hit testing uses the same
 * rectangles as drawing, so changing a constant here moves both together. Nothing is cached:
 * positions follow from the kind and the index.
 */
#include "menus/menu_screen.h"

namespace pelmora {

namespace {

constexpr int kScreenCentreX = 512;
constexpr int kLineHeight = 60;
constexpr int kLineGap = 8;
constexpr int kNarrowWidth = 420;  // title, menu and confirmation lines
constexpr int kWideWidth = 840;    // settings lines: the label and its level
constexpr int kTitleTop = 440;     // below the game's name
constexpr int kMenuTop = 220;
// The ninth line ends at 80 + 8 * 68 + 60 = 684; the 44-pixel hint and the panel's margin of 20
// bring that to 748, within 768.
constexpr int kSettingsTop = 80;  // nine lines and the hint on the desktop
constexpr int kConfirmTop = 400;  // below the question

int LineWidth(ScreenKind kind) { return kind == ScreenKind::kSettings ? kWideWidth : kNarrowWidth; }

int FirstLineTop(const MenuScreen& screen) {
  switch (screen.kind) {
    case ScreenKind::kTitle:
      return kTitleTop;
    case ScreenKind::kConfirm:
      return kConfirmTop;
    case ScreenKind::kSettings:
      return kSettingsTop;
    case ScreenKind::kMenu:
      break;
  }
  return kMenuTop;
}

}  // namespace

IntRect MenuItemRect(const MenuScreen& screen, int index) {
  const int half = LineWidth(screen.kind) / 2;
  const int top = FirstLineTop(screen) + index * (kLineHeight + kLineGap);
  return {kScreenCentreX - half, top, kScreenCentreX + half, top + kLineHeight};
}

int MenuItemAt(const MenuScreen& screen, int x, int y) {
  for (int i = 0; i < static_cast<int>(screen.items.size()); ++i) {
    const IntRect r = MenuItemRect(screen, i);
    // The gap of 8 pixels belongs to no line, so inclusive edges cannot match two.
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return i;
  }
  return -1;
}

void MoveMenuHighlight(MenuScreen& screen, int steps) {
  const auto count = static_cast<int>(screen.items.size());
  if (count == 0) return;
  // The remainder can be negative: from 0 up one in five lines, -1 + 5 gives 4, the last line.
  screen.highlight = ((screen.highlight + steps) % count + count) % count;
}

int MenuItemIndex(const MenuScreen& screen, MenuAction action) {
  for (int i = 0; i < static_cast<int>(screen.items.size()); ++i) {
    if (screen.items[i].action == action) return i;
  }
  return -1;
}

}  // namespace pelmora
