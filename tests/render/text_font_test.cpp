#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/graphics_device.h"
#include "platform/gl/gl_device.h"
#include "platform/gl/gl_text_font.h"
#include "platform/headless/headless_system.h"
#include "platform/text/cp932_text.h"
#include "platform/text/glyph_rasteriser.h"
#include "platform/text/sjis_text_layout.h"

namespace pelmora::platform {
namespace {

// --- Layout on the cell grid -------------------------------------------------

struct Placed {
  uint16_t code;
  int x, y;
  bool operator==(const Placed&) const = default;
};

void PrintTo(const Placed& p, std::ostream* os) {
  *os << std::hex << p.code << std::dec << "@(" << p.x << ", " << p.y << ")";
}

std::vector<Placed> LayOut(std::string_view bytes) {
  std::vector<PlacedChar> out;
  LayOutSjisText(bytes, TextGrid{18, 45}, out);
  std::vector<Placed> result;
  for (const PlacedChar& c : out) result.push_back({c.code, c.x, c.y});
  return result;
}

TEST(SjisTextLayoutTest, PlacesCharactersOnTheCellGrid) {
  using namespace std::string_view_literals;
  struct Case {
    const char* what;
    std::string_view bytes;
    std::vector<Placed> expected;
  };
  const std::vector<Case> cases = {
      {"single-byte cells are 18 wide", "AB"sv, {{'A', 0, 0}, {'B', 18, 0}}},
      {"double-byte cells are 36 wide",
       "\x82\xA0\x82\xA2"
       "A"sv,
       {{0x82A0, 0, 0}, {0x82A2, 36, 0}, {'A', 72, 0}}},
      {"zero bytes take no width", "\x82\xA0\0\0\x82\xA2"sv, {{0x82A0, 0, 0}, {0x82A2, 36, 0}}},
      {"a line feed starts the next line",
       "A\nB\n\nC"sv,
       {{'A', 0, 0}, {'B', 0, 45}, {'C', 0, 135}}},
      {"CR and other control bytes take no width", "A\r\n\tB"sv, {{'A', 0, 0}, {'B', 0, 45}}},
      {"a space takes its cell", " A"sv, {{' ', 0, 0}, {'A', 18, 0}}},
      {"any byte from 0x80 pairs with the next one",
       "\xB1\x82"
       "A"sv,
       {{0xB182, 0, 0}, {'A', 36, 0}}},
      {"a lead byte cut off at the end shows nothing", "A\x82"sv, {{'A', 0, 0}}},
      {"no line is broken for width",
       std::string_view("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
       {}},
  };
  for (const Case& c : cases) {
    const auto placed = LayOut(c.bytes);
    if (c.expected.empty()) {
      ASSERT_EQ(placed.size(), c.bytes.size()) << c.what;
      EXPECT_EQ(placed.back(), (Placed{'A', 18 * static_cast<int>(c.bytes.size() - 1), 0}))
          << c.what;
    } else {
      EXPECT_EQ(placed, c.expected) << c.what;
    }
  }
}

TEST(SjisTextLayoutTest, ClippingKeepsTheTextureWhereItWasOnScreen) {
  const IntRect clip{50, 200, 974, 718};
  GlyphQuad inside{60, 210, 96, 255, 0.0f, 0.0f, 0.5f, 0.5f};
  GlyphQuad kept = inside;
  EXPECT_TRUE(ClipGlyphQuad(kept, clip));
  EXPECT_EQ(kept.right, inside.right);
  EXPECT_EQ(kept.uRight, inside.uRight);

  // The bottom 20 of 40 rows hang below the rectangle: the upper half is drawn.
  GlyphQuad low{60, 698, 100, 738, 0.0f, 0.25f, 0.5f, 0.75f};
  ASSERT_TRUE(ClipGlyphQuad(low, clip));
  EXPECT_EQ(low.bottom, 718);
  EXPECT_FLOAT_EQ(low.vBottom, 0.5f);
  EXPECT_EQ(low.vTop, 0.25f);

  GlyphQuad left{40, 210, 60, 250, 0.0f, 0.0f, 1.0f, 1.0f};
  ASSERT_TRUE(ClipGlyphQuad(left, clip));
  EXPECT_EQ(left.left, 50);
  EXPECT_FLOAT_EQ(left.uLeft, 0.5f);

  GlyphQuad outside{974, 210, 1000, 250, 0, 0, 1, 1};
  EXPECT_FALSE(ClipGlyphQuad(outside, clip));
}

// --- Shift-JIS decoding and glyphs -------------------------------------------

TEST(Cp932DecoderTest, DecodesSingleAndDoubleByteCharacters) {
  Cp932Decoder decoder;
  ASSERT_TRUE(decoder.Usable());
  EXPECT_EQ(decoder.Decode(0x82A0), U'あ');
  EXPECT_EQ(decoder.Decode(0x8140), U'\u3000');  // ideographic space
  EXPECT_EQ(decoder.Decode(0x8B9B), U'魚');
  EXPECT_EQ(decoder.Decode('A'), U'A');
  EXPECT_EQ(decoder.Decode(0x82FF), 0u);  // no such character
}

class GlyphRasteriserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    rasteriser_ = GlyphRasteriser::Open(FontDesc{}, error);
    if (!rasteriser_) GTEST_SKIP() << error;
  }
  std::unique_ptr<GlyphRasteriser> rasteriser_;
};

TEST_F(GlyphRasteriserTest, GlyphsFitTheirCells) {
  struct Case {
    char32_t character;
    int cellWidth;
  };
  for (const Case& c : {Case{U'あ', 36}, Case{U'魚', 36}, Case{U'A', 18}, Case{U'g', 18}}) {
    const GlyphBitmap glyph = rasteriser_->Render(c.character);
    ASSERT_FALSE(glyph.coverage.empty()) << static_cast<uint32_t>(c.character);
    EXPECT_GE(glyph.left, 0);
    EXPECT_LE(glyph.left + glyph.width, c.cellWidth) << static_cast<uint32_t>(c.character);
    EXPECT_GE(glyph.top, 0);
    EXPECT_LE(glyph.top + glyph.height, 45);
    // A full-width glyph fills most of its cell, not a half-width one.
    EXPECT_GT(glyph.width, c.cellWidth / 2) << static_cast<uint32_t>(c.character);
  }
  EXPECT_TRUE(rasteriser_->Render(U' ').coverage.empty());
}

// The face's own strokes are three to four pixels at this size and fade to grey
// over light pictures; ours are four or more. A glyph that is a single bar has
// the bar's thickness as its ink divided by its length.
TEST_F(GlyphRasteriserTest, StrokesAreAtLeastFourPixelsThick) {
  struct Case {
    char32_t character;
    bool horizontal;
  };
  for (const Case& c : {Case{U'一', true}, Case{U'ー', true}, Case{U'｜', false}}) {
    const GlyphBitmap glyph = rasteriser_->Render(c.character);
    ASSERT_FALSE(glyph.coverage.empty()) << static_cast<uint32_t>(c.character);
    double ink = 0;
    for (uint8_t coverage : glyph.coverage) ink += coverage / 255.0;
    const double thickness = ink / (c.horizontal ? glyph.width : glyph.height);
    EXPECT_GE(thickness, 4.0) << static_cast<uint32_t>(c.character);
  }
}

// --- Drawing through the OpenGL device -----------------------------------------

class GlTextFontTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1024, kHeight = 768;
  void SetUp() override {
    device_ = CreateOffscreenGlDevice(kWidth, kHeight);
    if (!device_) GTEST_SKIP() << "no offscreen OpenGL context";
    device_->SetupFixedState();
    font_ = device_->CreateTextFont(FontDesc{});
    if (!font_) GTEST_SKIP() << "no Japanese font installed";
  }
  void TearDown() override {
    font_.reset();
    device_.reset();
  }

  // Ink of the text drawn white on black: one byte per pixel (the red channel).
  std::vector<uint8_t> Draw(std::string_view text, const IntRect& rect) {
    device_->Clear(0xFF000000, 1.0f);
    device_->BeginScene();
    font_->DrawText(text, rect, 0xFFFFFFFF);
    device_->EndScene();
    device_->Present();
    const std::vector<uint8_t> rgba = device_->ReadFrontBuffer();
    std::vector<uint8_t> ink(rgba.size() / 4);
    for (size_t i = 0; i < ink.size(); ++i) ink[i] = rgba[i * 4];
    return ink;
  }

  static IntRect InkBounds(const std::vector<uint8_t>& ink) {
    IntRect bounds{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (ink[static_cast<size_t>(y) * kWidth + x] == 0) continue;
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                  std::max(bounds.bottom, y + 1)};
      }
    }
    return bounds;
  }

  // Only the rows above `row`.
  static std::vector<uint8_t> Above(std::vector<uint8_t> ink, int row) {
    std::fill(ink.begin() + static_cast<ptrdiff_t>(row) * kWidth, ink.end(), 0);
    return ink;
  }

  static std::vector<uint8_t> Crop(const std::vector<uint8_t>& ink, const IntRect& r) {
    std::vector<uint8_t> out;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x)
        out.push_back(ink[static_cast<size_t>(y) * kWidth + x]);
    }
    return out;
  }

  std::unique_ptr<GraphicsDevice> device_;
  std::unique_ptr<TextFont> font_;
};

TEST_F(GlTextFontTest, CharactersAreDrawnInTheirCellsFromTheTopLeftOfTheRectangle) {
  const IntRect rect{50, 200, 974, 718};
  // "あ" then "A" on the second line: cells (50, 200)-(86, 245) and (50, 245)-(68, 290).
  const auto ink = Draw("\x82\xA0\r\nA", rect);
  const IntRect kana = InkBounds(Above(ink, 245));
  EXPECT_GE(kana.left, 50);
  EXPECT_LE(kana.right, 86);
  EXPECT_GE(kana.top, 200);
  EXPECT_LE(kana.bottom, 245);
  EXPECT_GT(kana.right - kana.left, 18);  // a full-width glyph

  const IntRect all = InkBounds(ink);
  EXPECT_GE(all.bottom, 260);  // the "A" is on the next line
  EXPECT_LE(all.bottom, 290);
}

TEST_F(GlTextFontTest, ZeroBytesDrawNothingAndTakeNoWidth) {
  const IntRect rect{50, 200, 974, 718};
  using namespace std::string_view_literals;
  const auto withZeros = Draw(
      "\x82\xA0\0\0\x8B\x9B\0"
      "A"sv,
      rect);
  EXPECT_EQ(withZeros, Draw("\x82\xA0\x8B\x9B"
                            "A"sv,
                            rect));
  EXPECT_GT(InkBounds(withZeros).right, 50 + 72);  // the "A" after the zeros is drawn
}

// 「――」 and a rule of box-drawing bars read as one line: on the row through the
// bar every pixel from the first dash's cell to the last one's is inked.
TEST_F(GlTextFontTest, RunsOfDashesJoinIntoOneLine) {
  const IntRect rect{50, 200, 974, 718};
  for (const char* run : {"\x81\x5C\x81\x5C\x81\x5C", "\x84\x9F\x84\x9F\x84\x9F"}) {
    const auto ink = Draw(run, rect);
    const IntRect bounds = InkBounds(ink);
    ASSERT_LT(bounds.top, bounds.bottom) << run;
    EXPECT_EQ(bounds.left, 50) << run;
    EXPECT_EQ(bounds.right, 50 + 3 * 36) << run;
    const int middleRow = (bounds.top + bounds.bottom) / 2;
    for (int x = bounds.left; x < bounds.right; ++x) {
      ASSERT_GT(ink[static_cast<size_t>(middleRow) * kWidth + x], 127) << run << " x " << x;
    }
  }
}

TEST_F(GlTextFontTest, TextIsCutAtTheRectangle) {
  const auto ink = Draw("\x82\xA0\x82\xA0\x82\xA0", IntRect{50, 200, 100, 230});
  const IntRect bounds = InkBounds(ink);
  EXPECT_LE(bounds.right, 100);
  EXPECT_LE(bounds.bottom, 230);
  EXPECT_GT(bounds.right, 86);  // the second character is drawn in part
}

// A line of more distinct characters than a small glyph atlas holds at once:
// characters drawn before the atlas refills must still show their own glyphs.
TEST_F(GlTextFontTest, AFullGlyphAtlasRefillsWithoutMixingUpCharacters) {
  std::string line;
  for (int trail = 0x9F; trail < 0x9F + 24; ++trail) {
    line += '\x8B';
    line += static_cast<char>(trail);
  }
  const std::string text = line + "\n" + line + line.substr(0, 8);
  const IntRect wide{0, 0, kWidth, kHeight};
  const auto roomy = Draw(text, wide);
  font_ = CreateGlTextFont(dynamic_cast<GlDevice&>(*device_), FontDesc{}, 128);
  ASSERT_NE(font_, nullptr);
  const auto crowded = Draw(text, wide);
  EXPECT_EQ(crowded, roomy);
}

}  // namespace
}  // namespace pelmora::platform
