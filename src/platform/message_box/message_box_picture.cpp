/*
 * Paints a laid-out message box into an RGBA canvas from back to front: dimmed picture, panel,
 * title bar, border, text and button. The layout is relative to the box while the helpers take
 * canvas coordinates, so rectangles pass through Moved first. Shapes and glyphs reach their pixels
 * through PixelAt, which clips them to the canvas.
 */
#include "platform/message_box/message_box_picture.h"

#include <algorithm>

#include "platform/text/glyph_rasteriser.h"

namespace pelmora::platform {

namespace {

// Colours are 0xRRGGBB, the order in which Blend takes them apart.
constexpr uint32_t kPanel = 0x1E2433;
constexpr uint32_t kTitleBar = 0x3B4B6E;
constexpr uint32_t kBorder = 0xA8B4D0;
constexpr uint32_t kButton = 0x4C5F8C;
constexpr uint32_t kInk = 0xFFFFFF;

void Blend(uint8_t* pixel, uint32_t rgb, int alpha) {
  for (int c = 0; c < 3; ++c) {
    const int colour = static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
    // The two weights add up to 255, so the result stays within a byte; alpha 255 gives the colour
    // itself and 0 keeps the old one.
    pixel[c] = static_cast<uint8_t>((colour * alpha + pixel[c] * (255 - alpha)) / 255);
  }
  pixel[3] = 255;
}

uint8_t* PixelAt(RgbaPicture& canvas, int x, int y) {
  // Without the check on x, a pixel past the right edge would land at the start of the next row.
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return nullptr;
  return &canvas.pixels[(static_cast<size_t>(y) * canvas.width + x) * 4];
}

void Fill(RgbaPicture& canvas, const BoxRect& rect, uint32_t rgb) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      if (uint8_t* pixel = PixelAt(canvas, x, y)) Blend(pixel, rgb, 255);
    }
  }
}

// The edges lie inside the rectangle, one pixel thick, so a frame doesn't enlarge what it
// surrounds.
void Frame(RgbaPicture& canvas, const BoxRect& rect, uint32_t rgb) {
  Fill(canvas, {rect.x, rect.y, rect.width, 1}, rgb);
  Fill(canvas, {rect.x, rect.y + rect.height - 1, rect.width, 1}, rgb);
  Fill(canvas, {rect.x, rect.y, 1, rect.height}, rgb);
  Fill(canvas, {rect.x + rect.width - 1, rect.y, 1, rect.height}, rgb);
}

// Draws a line of text from (x, y), never past `right`.
void DrawLine(RgbaPicture& canvas, GlyphRasteriser& glyphs, const std::u32string& line, int x,
              int y, int right) {
  for (const char32_t c : line) {
    const int advance = CellsOf(c) * kBoxFontGrid.cellWidth;
    // A character is drawn only if its full advance fits, so none is cut in half at the edge.
    if (x + advance > right) return;
    const GlyphBitmap glyph = glyphs.Render(c);
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        // The glyph's own offsets can push it outside the canvas, hence the null test below.
        uint8_t* pixel = PixelAt(canvas, x + glyph.left + column, y + glyph.top + row);
        const uint8_t ink = glyph.coverage[static_cast<size_t>(row) * glyph.width + column];
        // Coverage serves as the alpha, which smooths the edges of the letters.
        if (pixel != nullptr && ink != 0) Blend(pixel, kInk, ink);
      }
    }
    // The step is the cell width, not the bitmap's width, which keeps the text on the grid the
    // layout measured.
    x += advance;
  }
}

int CellsWide(const std::u32string& text) {
  int cells = 0;
  for (const char32_t c : text) cells += CellsOf(c);
  return cells;
}

BoxRect Moved(BoxRect rect, int dx, int dy) {
  return {rect.x + dx, rect.y + dy, rect.width, rect.height};
}

}  // namespace

BoxRect DrawMessageBox(const MessageBoxLayout& layout, GlyphRasteriser& glyphs,
                       RgbaPicture& canvas) {
  // Black at 128 roughly halves each channel: 200 becomes 200 * 127 / 255 = 99. The loop steps by
  // whole pixels, so the buffer must hold a multiple of four bytes.
  for (size_t i = 0; i < canvas.pixels.size(); i += 4) Blend(&canvas.pixels[i], 0, 128);
  // A box larger than the canvas gets a negative offset and is clipped on both sides.
  const int left = (canvas.width - layout.width) / 2;
  const int top = (canvas.height - layout.height) / 2;
  const BoxRect box{left, top, layout.width, layout.height};
  Fill(canvas, box, kPanel);
  const BoxRect title = Moved(layout.titleBar, left, top);
  Fill(canvas, title, kTitleBar);
  // The border comes after the title bar, which would otherwise cover its top edge.
  Frame(canvas, box, kBorder);
  // The title bar starts at the box's edge, so the caption borrows the body's inset to line up
  // with the text.
  const int textInset = layout.body.x;
  DrawLine(canvas, glyphs, layout.title, title.x + textInset,
           title.y + (title.height - kBoxFontGrid.lineHeight) / 2, title.x + title.width);
  const BoxRect body = Moved(layout.body, left, top);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    // Lines are spaced by kBoxFontGrid, so the layout has to be made with that same grid.
    DrawLine(canvas, glyphs, layout.lines[i], body.x,
             body.y + static_cast<int>(i) * kBoxFontGrid.lineHeight, body.x + body.width);
  }
  const BoxRect button = Moved(layout.okButton, left, top);
  Fill(canvas, button, kButton);
  Frame(canvas, button, kBorder);
  const std::u32string ok = U"OK";
  const int okWidth = CellsWide(ok) * kBoxFontGrid.cellWidth;
  DrawLine(canvas, glyphs, ok, button.x + (button.width - okWidth) / 2,
           button.y + (button.height - kBoxFontGrid.lineHeight) / 2, button.x + button.width);
  // Already in canvas coordinates, so clicks on the canvas can be tested against it directly.
  return button;
}

}  // namespace pelmora::platform
