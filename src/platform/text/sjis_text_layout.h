#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/math_types.h"

namespace pelmora::platform {

// The font's fixed grid: a single-byte character takes one cell, a double-byte
// character two, and every line the same height.
struct TextGrid {
  int singleCellWidth = 18;
  int lineHeight = 45;
};

// One character of a Shift-JIS text placed on the grid.
struct PlacedChar {
  uint16_t code = 0;  // the byte, or lead << 8 | trail for a double-byte character
  int x = 0, y = 0;   // top-left corner of its cell, relative to the text's origin
};

// Places the characters left to right, starting a new line only at a line feed.
// Every byte of 0x80 or above starts a double-byte character together with the
// byte after it. Zero and the other control bytes take no width and place nothing.
void LayOutSjisText(std::string_view bytes, const TextGrid& grid, std::vector<PlacedChar>& out);

// A textured rectangle in pixels with its texture coordinates.
struct GlyphQuad {
  float left = 0, top = 0, right = 0, bottom = 0;
  float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
};

// Cuts the quad to the rectangle, keeping the texture where it was on screen;
// false when nothing of it is left.
bool ClipGlyphQuad(GlyphQuad& quad, const IntRect& clip);

}  // namespace pelmora::platform
