#include "platform/text/glyph_rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>

namespace pelmora::platform {

namespace {

// Where Debian and other systems install a Gothic face with Japanese glyphs,
// best first: IPAGothic, whose half-width glyphs are exactly half the em.
constexpr const char* kFacePaths[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/ipa-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

// A face is only of use when it can show kana.
constexpr FT_ULong kProbeCharacter = U'あ';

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
                                 int baseline)
    : state_(std::move(state)), path_(path), baseline_(baseline) {}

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
      return std::unique_ptr<GlyphRasteriser>(
          new GlyphRasteriser(std::move(state), path, baseline));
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
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    return glyph;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0 ||
      bitmap.pitch < 0) {
    return glyph;
  }
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = face->glyph->bitmap_left;
  glyph.top = baseline_ - face->glyph->bitmap_top;
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy_n(source, glyph.width, &glyph.coverage[static_cast<size_t>(row) * glyph.width]);
  }
  return glyph;
}

}  // namespace pelmora::platform
