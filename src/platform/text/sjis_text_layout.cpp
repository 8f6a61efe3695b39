/*
 * Turns stored text into characters at cell positions, and separately trims textured rectangles to
 * a clip rectangle. Neither function keeps state or draws: LayOutSjisText replaces the contents of
 * the caller's vector, and ClipGlyphQuad edits the caller's quad in place.
 */
#include "platform/text/sjis_text_layout.h"

namespace pelmora::platform {

namespace {

constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kFirstLeadByte = 0x80;

}  // namespace

void LayOutSjisText(std::string_view bytes, const TextGrid& grid, std::vector<PlacedChar>& out) {
  out.clear();
  int x = 0;
  int y = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte >= kFirstLeadByte) {
      // A lead byte cut off at the end of the text has no character to show.
      if (i + 1 >= bytes.size()) break;
      // The trail byte is taken whatever its value, so a 0x0A here starts no new line. With the
      // default grid, 41 82 A0 puts 0x41 at x 0 and 0x82A0 at x 18, and leaves x at 54.
      const auto trail = static_cast<uint8_t>(bytes[++i]);
      out.push_back({static_cast<uint16_t>(byte << 8 | trail), x, y});
      x += 2 * grid.singleCellWidth;
    } else if (byte == kLineFeed) {
      x = 0;
      y += grid.lineHeight;
    } else if (byte >= kFirstPrintable && byte != kDelete) {
      out.push_back({byte, x, y});
      x += grid.singleCellWidth;
    }
  }
}

bool ClipGlyphQuad(GlyphQuad& quad, const IntRect& clip) {
  const auto left = static_cast<float>(clip.left);
  const auto top = static_cast<float>(clip.top);
  const auto right = static_cast<float>(clip.right);
  const auto bottom = static_cast<float>(clip.bottom);
  // Quads without width or height are refused here too, which keeps the divisions below from
  // dividing by zero.
  if (quad.right <= left || quad.left >= right || quad.bottom <= top || quad.top >= bottom ||
      quad.right <= quad.left || quad.bottom <= quad.top) {
    return false;
  }
  // Both ratios must be taken before an edge moves. A quad from x -10 to 30 with u from 0 to 1 has
  // 0.025 u per pixel; cut at 0, its uLeft becomes 0.25.
  const float uPerPixel = (quad.uRight - quad.uLeft) / (quad.right - quad.left);
  const float vPerPixel = (quad.vBottom - quad.vTop) / (quad.bottom - quad.top);
  if (quad.left < left) {
    quad.uLeft += (left - quad.left) * uPerPixel;
    quad.left = left;
  }
  if (quad.right > right) {
    quad.uRight -= (quad.right - right) * uPerPixel;
    quad.right = right;
  }
  if (quad.top < top) {
    quad.vTop += (top - quad.top) * vPerPixel;
    quad.top = top;
  }
  if (quad.bottom > bottom) {
    quad.vBottom -= (quad.bottom - bottom) * vPerPixel;
    quad.bottom = bottom;
  }
  return true;
}

}  // namespace pelmora::platform
