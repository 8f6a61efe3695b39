#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/graphics_device.h"

namespace pelmora::platform {

// The coverage of one glyph, placed relative to the top-left corner of its cell.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> coverage;  // rows top first, 0 = empty, 255 = full ink
};

// The game's Gothic face scaled to the font grid: the em is two single-byte
// cells wide and one line high, with the baseline placed so ascent and descent
// both fit in the line. Strokes are drawn a little heavier than the face's own.
class GlyphRasteriser {
 public:
  // Null, with the reason in `error`, when no usable face is installed.
  static std::unique_ptr<GlyphRasteriser> Open(const FontDesc& desc, std::string& error);
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  // An empty bitmap for characters without ink (spaces) or missing from the face.
  // The bitmap never reaches outside the character's cell.
  GlyphBitmap Render(char32_t codePoint);
  const char* FacePath() const { return path_; }

 private:
  struct FreeTypeState;
  GlyphRasteriser(std::unique_ptr<FreeTypeState> state, const char* path, int baseline,
                  int lineHeight, int strokeWidening);

  std::unique_ptr<FreeTypeState> state_;
  const char* path_;
  int baseline_;
  int lineHeight_;
  int strokeWidening_;  // added to every outline's width, 26.6 fixed-point pixels
};

}  // namespace pelmora::platform
