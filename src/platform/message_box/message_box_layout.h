#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmora::platform {

struct BoxRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// The grid of the box's text: a half-width character takes one cell, any
// other two, as on the game's pages.
struct BoxFontGrid {
  int cellWidth = 12;
  int lineHeight = 24;
};

// Where everything of one message box goes, relative to the box's top-left
// corner: a title bar with the caption, the text broken at its line feeds and
// wherever a line would leave the box, and one OK button.
struct MessageBoxLayout {
  int width = 0, height = 0;
  BoxRect titleBar, body, okButton;
  std::u32string title;
  std::vector<std::u32string> lines;  // each starts at body.x, one lineHeight apart
};

// Code points of UTF-8 text; a byte that starts no character becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
int CellsOf(char32_t c);

// The box for this caption and text, no larger than maxWidth × maxHeight: a
// text with more lines than fit ends with a line cut by "…".
MessageBoxLayout LayOutMessageBox(std::string_view caption, std::string_view text, int maxWidth,
                                  int maxHeight, BoxFontGrid grid);

}  // namespace pelmora::platform
