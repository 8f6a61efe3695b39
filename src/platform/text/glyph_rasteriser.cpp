#include "platform/text/glyph_rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelmora::platform {

namespace {

// Where Debian and other systems install a Gothic face with Japanese glyphs,
// best first: IPAGothic, whose half-width glyphs are exactly half the em.
constexpr const char* kFacePaths[] = {
#ifdef PELMORA_PAGE_FONT
    PELMORA_PAGE_FONT,  // the page's own cut of IPAGothic, in its data package
#endif
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/ipa-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

// A face is only of use when it can show kana.
constexpr FT_ULong kProbeCharacter = U'あ';

// IPAGothic's strokes are about four pixels on a 45-pixel line; anti-aliased
// white over a light picture they fade into it. Every outline is widened by a
// thirtieth of the line height (1.5 px, half on each side).
constexpr int kStrokeWideningDivisor = 30;

// Dashes and horizontal rules are written in runs (「――」) that must read as
// one line, but the face leaves a side bearing on each: their ink is carried to
// both edges of the cell so that neighbouring cells join.
bool JoinsItsNeighbours(char32_t codePoint) {
  return codePoint == U'\u2014' || codePoint == U'\u2015' || codePoint == U'\u2500' ||
         codePoint == U'\u2501';
}

// Each row keeps its strongest ink, spread over the whole advance.
void SpreadAcrossCell(GlyphBitmap& glyph, int advance) {
  if (advance <= 0) return;
  std::vector<uint8_t> spread(static_cast<size_t>(advance) * glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    const auto first = glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width;
    const uint8_t ink = *std::max_element(first, first + glyph.width);
    std::fill_n(spread.begin() + static_cast<ptrdiff_t>(row) * advance, advance, ink);
  }
  glyph.coverage = std::move(spread);
  glyph.width = advance;
  glyph.left = 0;
}

}  // namespace

struct GlyphRasteriser::FreeTypeState {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeState() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

GlyphRasteriser::GlyphRasteriser(std::unique_ptr<FreeTypeState> state, const char* path,
                                 int baseline, int lineHeight, int strokeWidening)
    : state_(std::move(state)),
      path_(path),
      baseline_(baseline),
      lineHeight_(lineHeight),
      strokeWidening_(strokeWidening) {}

GlyphRasteriser::~GlyphRasteriser() = default;

std::unique_ptr<GlyphRasteriser> GlyphRasteriser::Open(const FontDesc& desc, std::string& error) {
  auto state = std::make_unique<FreeTypeState>();
  if (FT_Init_FreeType(&state->library) != 0) {
    error = "FreeType cannot be initialised";
    return nullptr;
  }
  for (const char* path : kFacePaths) {
    if (FT_New_Face(state->library, path, 0, &state->face) != 0) {
      state->face = nullptr;
      continue;
    }
    FT_Face face = state->face;
    const bool scalable = FT_IS_SCALABLE(face);
    if (scalable && FT_Get_Char_Index(face, kProbeCharacter) != 0 &&
        FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(2 * desc.width),
                           static_cast<FT_UInt>(desc.height)) == 0) {
      const double ascent = face->ascender;
      const double descent = -static_cast<double>(face->descender);
      const int baseline =
          static_cast<int>(std::lround(desc.height * ascent / std::max(ascent + descent, 1.0)));
      const int widening = desc.height * 64 / kStrokeWideningDivisor;  // 26.6 fixed point
      return std::unique_ptr<GlyphRasteriser>(
          new GlyphRasteriser(std::move(state), path, baseline, desc.height, widening));
    }
    FT_Done_Face(face);
    state->face = nullptr;
  }
  error = std::string("no Japanese Gothic font found; install fonts-ipafont-gothic (") +
          kFacePaths[0] + ")";
  return nullptr;
}

GlyphBitmap GlyphRasteriser::Render(char32_t codePoint) {
  GlyphBitmap glyph;
  FT_Face face = state_->face;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
      FT_Outline_Embolden(&face->glyph->outline, strokeWidening_) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) {
    return glyph;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0 ||
      bitmap.pitch < 0) {
    return glyph;
  }
  // The widened strokes may reach a fraction of a pixel past the cell; the
  // layout is the face's, so that fringe is cut rather than drawn over the
  // neighbouring character.
  const int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  const int bitmapLeft = face->glyph->bitmap_left;
  const int bitmapTop = baseline_ - face->glyph->bitmap_top;
  const int firstColumn = std::max(0, -bitmapLeft);
  const int endColumn = std::min(static_cast<int>(bitmap.width), advance - bitmapLeft);
  const int firstRow = std::max(0, -bitmapTop);
  const int endRow = std::min(static_cast<int>(bitmap.rows), lineHeight_ - bitmapTop);
  if (endColumn <= firstColumn || endRow <= firstRow) return glyph;
  glyph.width = endColumn - firstColumn;
  glyph.height = endRow - firstRow;
  glyph.left = bitmapLeft + firstColumn;
  glyph.top = bitmapTop + firstRow;
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    const unsigned char* source =
        bitmap.buffer + static_cast<ptrdiff_t>(firstRow + row) * bitmap.pitch + firstColumn;
    std::copy_n(source, glyph.width, &glyph.coverage[static_cast<size_t>(row) * glyph.width]);
  }
  if (JoinsItsNeighbours(codePoint)) SpreadAcrossCell(glyph, advance);
  return glyph;
}

}  // namespace pelmora::platform
