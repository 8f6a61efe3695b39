// The pictures as the game decodes them: sizes its screen layout relies on and
// transparency where the colour key or the alpha channel must make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "app/loading_scenes.h"
#include "content_paths.h"
#include "data/resource_catalogue.h"
#include "platform/image/decoded_image.h"

namespace pelmora::testing {
namespace {

using platform::DecodedImage;
using platform::TextureFormat;

// Reads the whole file, then hands its bytes to the platform decoder with the format and colour
// key it was given. An empty read returns nullopt before the decoder is called, so callers need
// just one check on the optional for both steps.
std::optional<DecodedImage> Decode(const std::string& path, TextureFormat format, uint32_t key) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  if (bytes.empty()) return std::nullopt;
  return platform::DecodeImage(bytes.data(), bytes.size(), format, key);
}

// The catalogue's picture `entry` as the game decodes it, from the staging folder.
std::optional<DecodedImage> DecodeCatalogued(std::string_view entry) {
  // Format and colour key come from the matching catalogue entry, so a test that names a picture
  // cannot drift from the settings the catalogue holds for it.
  for (const CataloguePicture& picture : CataloguePictures()) {
    if (picture.entry == entry) {
      return Decode(kStagingDir + "/" + picture.entry, picture.format, picture.colorKey);
    }
  }
  // ADD_FAILURE records the failure and lets the function go on. An ASSERT macro would not compile
  // here, because it needs a function that returns void. The caller stops at its own ASSERT on the
  // empty result.
  ADD_FAILURE() << entry << " is not in the catalogue";
  return std::nullopt;
}

// Four bytes a pixel, row by row, alpha last. In a 64 pixel wide image, (63, 63) is byte 4 * (63 *
// 64 + 63) + 3 = 16383, the last of 16384. The coordinates are not checked, so they must lie
// inside the image.
uint8_t AlphaAt(const DecodedImage& image, int x, int y) {
  return image.rgba[4 * (static_cast<size_t>(y) * image.width + x) + 3];
}

// Each pixel falls into exactly one of the three counts, so together they give the area of the
// rectangle.
struct AlphaCount {
  size_t transparent = 0;
  size_t opaque = 0;
  size_t between = 0;
};

// Counts the half-open rectangle from (x0, y0) up to but not including (x1, y1): 0, 0, 6, 6 covers
// 36 pixels. The rectangle is not clipped to the image, and an empty one gives three zeros.
AlphaCount CountAlpha(const DecodedImage& image, int x0, int y0, int x1, int y1) {
  AlphaCount count;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t alpha = AlphaAt(image, x, y);
      (alpha == 0 ? count.transparent : alpha == 255 ? count.opaque : count.between) += 1;
    }
  }
  return count;
}

enum class Shape {
  kOpaque,     // every pixel drawn: stretched or tiled pictures
  kFramed,     // a picture with keyed-out rounded corners
  kFigure,     // a figure on a transparent background
  kSoftAlpha,  // graded alpha of its own
};

// What the screen layout expects of a catalogue picture; a picture left out of
// the table only has to decode.
struct PictureLook {
  // Compared with the catalogue entry character by character, so the leading "./" and the letter
  // case count.
  const char* entry;
  // A zero here skips the height check too; a row cannot fix the height alone.
  int width;  // 0: any
  int height;
  Shape shape;
};

const PictureLook kLooks[] = {
    {"./X/textback.bmp", 0, 0, Shape::kFramed},
    {"./CG/cursor.bmp", 64, 64, Shape::kFigure},
    {"./CG/click.bmp", 64, 64, Shape::kFigure},
    {"./CG/selectback.bmp", 0, 0, Shape::kOpaque},
    {"./X/mapchip.bmp", 512, 512, Shape::kOpaque},
    {"./CG/hera.bmp", 512, 768, Shape::kFigure},
    {"./CG/bro.bmp", 512, 768, Shape::kFigure},
    {"./X/fire.png", 0, 0, Shape::kSoftAlpha},
    {"./CG/datebutton.png", 320, 160, Shape::kFramed},
    {"./CG/num.png", 640, 150, Shape::kFigure},
    {"./CG/fishing1.bmp", 600, 400, Shape::kFramed},
    {"./CG/fishing2.bmp", 600, 400, Shape::kFramed},
    {"./CG/fishing3.bmp", 600, 400, Shape::kFramed},
    {"./CG/fishing4.bmp", 600, 400, Shape::kFramed},
    {"./CG/fishing5.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish0.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish1.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish2.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish3.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish4.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish5.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish6.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish7.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish8.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish9.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish10.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish11.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish12.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish13.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish14.bmp", 400, 300, Shape::kFramed},
    {"./CG/fish15.bmp", 400, 300, Shape::kFramed},
    {"./CG/ending.png", 1024, 768, Shape::kOpaque},
    {"./CG/ending_master.png", 1024, 768, Shape::kOpaque},
};

// The pointer leads into the static table, so it stays valid for the whole run. Null means the
// picture has no row, not that something failed.
const PictureLook* LookOf(std::string_view entry) {
  for (const PictureLook& look : kLooks) {
    if (look.entry == entry) return &look;
  }
  return nullptr;
}

// Turns a shape into limits on the alpha counts. The limits are fractions of the area, so one rule
// serves pictures of any size. The checks are EXPECTs, so one run reports every limit a picture
// misses.
void CheckShape(const DecodedImage& image, Shape shape) {
  const int w = image.width;
  const int h = image.height;
  const AlphaCount all = CountAlpha(image, 0, 0, w, h);
  const size_t pixels = static_cast<size_t>(w) * h;
  switch (shape) {
    case Shape::kOpaque:
      // Equality with the full area leaves no room for even one pixel of alpha 254.
      EXPECT_EQ(all.opaque, pixels) << "holes in a picture that is stretched or tiled";
      break;
    case Shape::kFramed:
      EXPECT_EQ(AlphaAt(image, 0, 0), 0) << "rounded corner";
      EXPECT_EQ(AlphaAt(image, w - 1, h - 1), 0) << "rounded corner";
      EXPECT_EQ(AlphaAt(image, w / 2, h / 2), 255);
      // At 400 x 300 more than 90000 of the 120000 pixels must be opaque, which catches a colour
      // key that eats into the picture while its centre stays whole.
      EXPECT_GT(all.opaque, pixels * 3 / 4);
      break;
    case Shape::kFigure:
      // Both limits matter: the first fails when the background was not keyed out, the second when
      // the figure vanished with it. For the 64 x 64 cursor they are 819 and 204 pixels.
      EXPECT_GT(all.transparent, pixels / 5);
      EXPECT_GT(all.opaque, pixels / 20);
      break;
    case Shape::kSoftAlpha:
      EXPECT_EQ(AlphaAt(image, 0, 0), 0);
      // A picture with nothing but alpha 0 and 255 has a between count of zero and fails here.
      EXPECT_GT(all.between, pixels / 4) << "a soft puff needs graded alpha";
      break;
  }
}

class PictureTest : public ::testing::TestWithParam<CataloguePicture> {};

TEST_P(PictureTest, DecodesAtItsSizeWithTheExpectedTransparency) {
  const CataloguePicture& picture = GetParam();
  const std::optional<DecodedImage> image =
      Decode(kStagingDir + "/" + picture.entry, picture.format, picture.colorKey);
  // Must be an ASSERT: the lines below dereference the optional.
  ASSERT_TRUE(image) << picture.entry << " is missing or does not decode";
  const PictureLook* look = LookOf(picture.entry);
  if (look == nullptr) return;
  if (look->width != 0) {
    EXPECT_EQ(image->width, look->width);
    EXPECT_EQ(image->height, look->height);
  }
  CheckShape(*image, look->shape);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureTest, ::testing::ValuesIn(CataloguePictures()),
                         [](const ::testing::TestParamInfo<CataloguePicture>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and no
                           // duplicates. "./CG/num.png" becomes "CG_num_png"; two entries that
                           // differ only in punctuation would collide.
                           std::string name = param.param.entry;
                           name.erase(0, 2);  // "./"
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// PictureTest starts from the catalogue and looks up the table, so a misspelt row in kLooks would
// simply never be used. This test goes the other way and makes such a row fail.
TEST(PictureLooks, NameOnlyCataloguePictures) {
  for (const PictureLook& look : kLooks) {
    // Kept in a local so that begin and end belong to the same container.
    const auto pictures = CataloguePictures();
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const CataloguePicture& p) {
      return std::string_view(p.entry) == look.entry;
    })) << look.entry;
  }
}

// The page text is white with a thin shadow. Where it runs over a picture, that
// picture has no white of its own to swallow the letters, and the strips made to
// carry text are dark.
struct UnderTextCase {
  const char* entry;
  int x0, y0, x1, y1;  // the part the text runs over
  // On a scale from 0 for black to 1 for white, so a row with 1.0 sets no real limit and leaves
  // just the test for white.
  double mostMeanLuminance;
};

const UnderTextCase kUnderText[] = {
    {"./CG/hera.bmp", 0, 200, 512, 560, 1.0},   {"./CG/bro.bmp", 0, 200, 512, 560, 1.0},
    {"./CG/fishing5.bmp", 0, 0, 400, 45, 0.35}, {"./CG/fish0.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish1.bmp", 0, 0, 400, 45, 0.35},    {"./CG/fish2.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish3.bmp", 0, 0, 400, 45, 0.35},    {"./CG/fish4.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish5.bmp", 0, 0, 400, 45, 0.35},    {"./CG/fish6.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish7.bmp", 0, 0, 400, 45, 0.35},    {"./CG/fish8.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish9.bmp", 0, 0, 400, 45, 0.35},    {"./CG/fish10.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish11.bmp", 0, 0, 400, 45, 0.35},   {"./CG/fish12.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish13.bmp", 0, 0, 400, 45, 0.35},   {"./CG/fish14.bmp", 0, 0, 400, 45, 0.35},
    {"./CG/fish15.bmp", 0, 0, 400, 45, 0.35},   {"./CG/selectback.bmp", 0, 0, 256, 32, 0.3},
};

TEST(PicturesUnderText, HaveNoWhiteAndDarkTextStrips) {
  for (const UnderTextCase& picture : kUnderText) {
    SCOPED_TRACE(picture.entry);
    const std::optional<DecodedImage> image = DecodeCatalogued(picture.entry);
    ASSERT_TRUE(image);
    size_t white = 0, opaque = 0;
    double luminance = 0;
    for (int y = picture.y0; y < picture.y1; ++y) {
      for (int x = picture.x0; x < picture.x1; ++x) {
        const uint8_t* rgba = &image->rgba[4 * (static_cast<size_t>(y) * image->width + x)];
        // Pixels less than half opaque are left out of both measures, so a keyed-out background
        // cannot make a strip seem darker or lighter.
        if (rgba[3] < 128) continue;
        ++opaque;
        // The smallest channel decides: (230, 240, 225) counts as white, a light yellow (255, 255,
        // 200) does not.
        white += std::min({rgba[0], rgba[1], rgba[2]}) >= 225;
        // The weights add up to 1, so a grey of 51 gives 0.2.
        luminance += (0.2126 * rgba[0] + 0.7152 * rgba[1] + 0.0722 * rgba[2]) / 255;
      }
    }
    // Guards the division below, and stops a fully transparent strip from passing as free of
    // white.
    ASSERT_GT(opaque, 0u);
    EXPECT_EQ(white, 0u) << "white pixels where the text runs";
    EXPECT_LE(luminance / double(opaque), picture.mostMeanLuminance) << "too light for white text";
  }
}

TEST(LoadingPicture, FillsTheScreenWithoutHoles) {
  // Decoded directly, because DecodeCatalogued looks in the staging folder and this picture is
  // read from the game folder.
  const std::optional<DecodedImage> image =
      Decode(kGameDir + "/" + kNowLoadingPath, TextureFormat::kA8R8G8B8, 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1024);
  EXPECT_EQ(image->height, 768);
  EXPECT_EQ(CountAlpha(*image, 0, 0, 1024, 768).opaque, 1024u * 768u);
}

// The scenario scene puts the pointer at the cursor picture's top-left corner,
// so the arrow's tip has to be drawn there.
TEST(CursorPicture, PointsFromItsTopLeftCorner) {
  const std::optional<DecodedImage> image = DecodeCatalogued("./CG/cursor.bmp");
  ASSERT_TRUE(image);
  EXPECT_GT(CountAlpha(*image, 0, 0, 6, 6).opaque, 0u);
  // 58 to 64 is the last six rows of the 64 x 64 size set in kLooks. With both bottom corners
  // empty, an arrow drawn towards either of them fails.
  EXPECT_EQ(CountAlpha(*image, 0, 58, 6, 64).opaque, 0u);
  EXPECT_EQ(CountAlpha(*image, 58, 58, 64, 64).opaque, 0u);
}

// The HUD cuts the atlas into 16 columns and 3 rows. Each glyph it shows must lie
// inside its cell with a clear border, or linear filtering bleeds neighbours in.
TEST(HudGlyphAtlas, EveryShownGlyphSitsInsideItsCell) {
  const std::optional<DecodedImage> image = DecodeCatalogued("./CG/num.png");
  ASSERT_TRUE(image);
  // Without exact division the cell size would be rounded down and the cells would slide off the
  // glyphs. 640 x 150 gives cells of 40 x 50.
  ASSERT_EQ(image->width % 16, 0);
  ASSERT_EQ(image->height % 3, 0);
  const int cellW = image->width / 16;
  const int cellH = image->height / 3;
  struct Cell {
    int column, row;
  };
  // Only cells listed here are checked: ten digits in each row and three single glyphs, 33 in all.
  std::vector<Cell> shown;
  for (int row = 0; row < 3; ++row)
    for (int digit = 0; digit < 10; ++digit) shown.push_back({digit, row});
  shown.push_back({10, 0});  // day glyph
  shown.push_back({11, 2});  // counter-B sign
  shown.push_back({12, 2});  // counter-B icon, cut from one pixel into the column
  for (const Cell& cell : shown) {
    SCOPED_TRACE("column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row));
    const int x0 = cell.column * cellW;
    const int y0 = cell.row * cellH;
    // Needed because an empty cell would pass the border checks below.
    EXPECT_GT(CountAlpha(*image, x0 + 2, y0 + 2, x0 + cellW - 2, y0 + cellH - 2).opaque, 0u);
    const AlphaCount top = CountAlpha(*image, x0, y0, x0 + cellW, y0 + 1);
    const AlphaCount bottom = CountAlpha(*image, x0, y0 + cellH - 1, x0 + cellW, y0 + cellH);
    // Two columns wide, where the other borders are one pixel: a cut that starts one pixel into
    // the cell still has a clear column at its left edge. For column 12 these are x = 480 and 481.
    const AlphaCount left = CountAlpha(*image, x0, y0, x0 + 2, y0 + cellH);
    const AlphaCount right = CountAlpha(*image, x0 + cellW - 1, y0, x0 + cellW, y0 + cellH);
    // Partly transparent pixels count as well, since filtering would carry even a faint edge
    // across.
    EXPECT_EQ(top.opaque + top.between + bottom.opaque + bottom.between, 0u);
    EXPECT_EQ(left.opaque + left.between + right.opaque + right.between, 0u);
  }
}

}  // namespace
}  // namespace pelmora::testing
