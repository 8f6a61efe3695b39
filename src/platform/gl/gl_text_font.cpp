/*
 * Draws Shift-JIS text as textured quads whose glyphs are rasterised on first use and kept in one
 * square texture, the atlas. DrawText lays the bytes out, fetches the characters that meet the
 * rectangle through Glyph, queues two triangles for each one with ink and sends the batch with
 * Flush. The atlas fills in rows called shelves; when it is full, the queued quads are drawn
 * before the cache is emptied. The device is borrowed and must outlive the font.
 */
#include "platform/gl/gl_text_font.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/services.h"
#include "platform/gl/coverage_texture.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_device.h"
#include "platform/text/cp932_text.h"
#include "platform/text/glyph_rasteriser.h"
#include "platform/text/sjis_text_layout.h"

namespace pelmora::platform {

namespace {

constexpr int kGlyphPadding = 1;
// One entry for each 16-bit value, so a uint16_t code can index the table without a range check.
constexpr size_t kCodeCount = 0x10000;

// Laid out as the device's pre-transformed screen vertex.
struct TextVertex {
  float x, y, z, rhw;
  uint32_t diffuse;
  float u, v;
};
// Four floats, the colour and two floats: 16 + 4 + 8 bytes. This size is also the stride handed to
// the device.
static_assert(sizeof(TextVertex) == 28);

// kNoInk remembers characters that yield nothing to draw, so they are not rasterised again. x and
// y are the place in the atlas, left and top the bitmap's offset from the character's position.
struct AtlasGlyph {
  enum class State : uint8_t { kUnknown, kNoInk, kInAtlas };
  State state = State::kUnknown;
  int16_t x = 0, y = 0, width = 0, height = 0, left = 0, top = 0;
};

class GlTextFont final : public TextFont {
 public:
  GlTextFont(GlDevice& device, std::unique_ptr<GlyphRasteriser> rasteriser,
             std::unique_ptr<Cp932Decoder> decoder, const FontDesc& desc, int atlasSize)
      : device_(device),
        rasteriser_(std::move(rasteriser)),
        decoder_(std::move(decoder)),
        grid_{desc.width, desc.height},
        glyphs_(kCodeCount),
        atlasSize_(atlasSize) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Glyphs are drawn pixel for pixel: white, with the coverage as alpha.
    DefineCoverageTexture(atlasSize_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  ~GlTextFont() override { glDeleteTextures(1, &atlas_); }

  void DrawText(std::string_view sjisBytes, const IntRect& rect, uint32_t argb) override {
    LayOutSjisText(sjisBytes, grid_, placed_);
    vertices_.clear();
    for (const PlacedChar& character : placed_) {
      if (!CellMeetsRect(character, rect)) continue;
      const AtlasGlyph& glyph = Glyph(character.code);
      if (glyph.state != AtlasGlyph::State::kInAtlas) continue;
      AddQuad(glyph, rect, character, argb);
    }
    Flush();
  }

 private:
  // The table never changes size, so the reference stays valid, but a later call may empty the
  // atlas; use the entry before asking for another.
  const AtlasGlyph& Glyph(uint16_t code) {
    AtlasGlyph& glyph = glyphs_[code];
    if (glyph.state != AtlasGlyph::State::kUnknown) return glyph;
    const GlyphBitmap bitmap = rasteriser_->Render(decoder_->Decode(code));
    // A bitmap larger than the atlas could never be placed. Ruling it out here makes the second
    // Reserve below, on an emptied atlas, certain to succeed.
    if (bitmap.coverage.empty() || bitmap.width > atlasSize_ || bitmap.height > atlasSize_) {
      glyph.state = AtlasGlyph::State::kNoInk;
      return glyph;
    }
    if (!Reserve(bitmap.width, bitmap.height)) {
      // Quads already built still point at the old atlas: draw them before it changes.
      Flush();
      ClearAtlas();
      Reserve(bitmap.width, bitmap.height);
    }
    glBindTexture(GL_TEXTURE_2D, atlas_);
    UploadCoverage(shelfX_, shelfY_, bitmap.width, bitmap.height, bitmap.coverage.data());
    // int16_t holds these values as long as an atlas side is at most 32767.
    glyph = {AtlasGlyph::State::kInAtlas,         static_cast<int16_t>(shelfX_),
             static_cast<int16_t>(shelfY_),       static_cast<int16_t>(bitmap.width),
             static_cast<int16_t>(bitmap.height), static_cast<int16_t>(bitmap.left),
             static_cast<int16_t>(bitmap.top)};
    shelfX_ += bitmap.width + kGlyphPadding;
    return glyph;
  }

  // Characters whose cell lies wholly outside the rectangle are neither drawn nor cached.
  bool CellMeetsRect(const PlacedChar& character, const IntRect& rect) const {
    const int left = rect.left + character.x;
    const int top = rect.top + character.y;
    // Codes above 0xFF are two-byte characters and take two cells. A cell that merely touches an
    // edge counts as outside: one ending at rect.left fails the test.
    const int width = character.code > 0xFF ? 2 * grid_.singleCellWidth : grid_.singleCellWidth;
    return left < rect.right && left + width > rect.left && top < rect.bottom &&
           top + grid_.lineHeight > rect.top;
  }

  // Finds room on the current shelf or a new one; false when the atlas is full.
  bool Reserve(int width, int height) {
    // With a side of 1024, a glyph 20 wide at shelfX_ 1010 would end at 1030, so it opens a new
    // shelf; if the old one was 24 high, shelfY_ moves down by 25.
    if (shelfX_ + width > atlasSize_) {
      shelfY_ += shelfHeight_ + kGlyphPadding;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (shelfY_ + height > atlasSize_) return false;
    // The current shelf is the lowest, so it can still grow to fit a taller glyph.
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
  }

  // A full atlas is emptied and refilled with what is drawn next.
  void ClearAtlas() {
    // kNoInk entries hold no atlas space and stay as they are.
    for (AtlasGlyph& glyph : glyphs_) {
      if (glyph.state == AtlasGlyph::State::kInAtlas) glyph.state = AtlasGlyph::State::kUnknown;
    }
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }

  void AddQuad(const AtlasGlyph& glyph, const IntRect& rect, const PlacedChar& character,
               uint32_t argb) {
    // Turns atlas pixels into texture coordinates: at 1024, a glyph at x 512 and 16 wide spans u
    // 0.5 to 0.515625.
    const float texel = 1.0f / static_cast<float>(atlasSize_);
    GlyphQuad quad;
    quad.left = static_cast<float>(rect.left + character.x + glyph.left);
    quad.top = static_cast<float>(rect.top + character.y + glyph.top);
    quad.right = quad.left + glyph.width;
    quad.bottom = quad.top + glyph.height;
    quad.uLeft = glyph.x * texel;
    quad.vTop = glyph.y * texel;
    quad.uRight = static_cast<float>(glyph.x + glyph.width) * texel;
    quad.vBottom = static_cast<float>(glyph.y + glyph.height) * texel;
    if (!ClipGlyphQuad(quad, rect)) return;
    const TextVertex topLeft{quad.left, quad.top, 0, 1, argb, quad.uLeft, quad.vTop};
    const TextVertex topRight{quad.right, quad.top, 0, 1, argb, quad.uRight, quad.vTop};
    const TextVertex bottomRight{quad.right, quad.bottom, 0, 1, argb, quad.uRight, quad.vBottom};
    const TextVertex bottomLeft{quad.left, quad.bottom, 0, 1, argb, quad.uLeft, quad.vBottom};
    vertices_.insert(vertices_.end(),
                     {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
  }

  // One draw serves the whole batch because its quads share the atlas. Clearing afterwards lets
  // Glyph flush in mid-text without a quad being drawn twice.
  void Flush() {
    if (vertices_.empty()) return;
    device_.DrawScreenTriangles(vertices_.data(), vertices_.size(), sizeof(TextVertex), atlas_);
    vertices_.clear();
  }

  GlDevice& device_;
  std::unique_ptr<GlyphRasteriser> rasteriser_;
  std::unique_ptr<Cp932Decoder> decoder_;
  TextGrid grid_;
  std::vector<AtlasGlyph> glyphs_;  // indexed by the Shift-JIS code
  int atlasSize_;
  GLuint atlas_ = 0;
  // Next free column, top and height so far of the shelf being filled.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::vector<PlacedChar> placed_;
  std::vector<TextVertex> vertices_;
};

}  // namespace

// The converter is tested before a face is opened, so it is the reason logged when both are
// unavailable.
std::unique_ptr<TextFont> CreateGlTextFont(GlDevice& device, const FontDesc& desc, int atlasSize) {
  auto decoder = std::make_unique<Cp932Decoder>();
  if (!decoder->Usable()) {
    Log("text font: the system's iconv has no CP932 converter");
    return nullptr;
  }
  std::string error;
  auto rasteriser = GlyphRasteriser::Open(desc, error);
  if (!rasteriser) {
    Log("text font: " + error);
    return nullptr;
  }
  return std::make_unique<GlTextFont>(device, std::move(rasteriser), std::move(decoder), desc,
                                      atlasSize);
}

}  // namespace pelmora::platform
