#pragma once

#include <cstdint>
#include <vector>

#include "platform/message_box/message_box_layout.h"

namespace pelmora::platform {

class GlyphRasteriser;

// 8-bit RGBA pixels, rows top first.
struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// The grid the box's text is drawn on, and the face size that matches it.
inline constexpr BoxFontGrid kBoxFontGrid{12, 24};

// Darkens the canvas (the game's last picture, so the player still sees where
// the message came from) and draws the box centred on it with the game's own
// face; returns the OK button's rectangle on the canvas.
BoxRect DrawMessageBox(const MessageBoxLayout& layout, GlyphRasteriser& glyphs,
                       RgbaPicture& canvas);

}  // namespace pelmora::platform
