#include "data/resource_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/device.h"
#include "app/scene_initialise.h"
#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/variables.h"
#include "data/archive.h"
#include "data/data_reset.h"
#include "data/picture_slots.h"
#include "platform/image/decoded_image.h"
#include "render/text_font.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "support/archive_fixture.h"

namespace pelmora {
namespace {

using Message = platform::HeadlessSystem::Message;

// The position of `entry` in the catalogue's loading order.
int IndexOf(std::string_view entry) {
  const std::span<const CataloguePicture> pictures = CataloguePictures();
  const auto found = std::find_if(pictures.begin(), pictures.end(),
                                  [&](const CataloguePicture& p) { return p.entry == entry; });
  // EXPECT does not stop the function, so an unknown name fails the test and yields the
  // catalogue's size.
  EXPECT_NE(found, pictures.end()) << entry;
  return static_cast<int>(found - pictures.begin());
}

class ResourceCatalogueTest : public testing::ArchiveFixture {
 protected:
  // The catalogue's own boxes, leaving out what the archive reports about itself.
  std::vector<Message> CatalogueMessages() {
    std::vector<Message> found;
    for (const Message& m : System().Messages()) {
      // The case of the title tells the two apart: the catalogue writes ERROR, the archive Error.
      if (m.first == "ERROR") found.push_back(m);
    }
    return found;
  }
};

// The 24-bit BMP header of the test pictures, claiming the given size.
std::vector<uint8_t> BmpHeader(int width, int height) {
  std::vector<uint8_t> bmp = testing::TinyBmp();
  bmp.resize(54);
  // The width sits at byte 18 and the height at byte 22, each as 4 bytes with the lowest first; a
  // height of -2 is written as FE FF FF FF.
  for (const auto& [at, value] : {std::pair{18, width}, {22, height}}) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  return bmp;
}

// A black BMP of the given size with every row present; a negative height stores
// the rows top to bottom.
std::vector<uint8_t> BlackBmp(int width, int height) {
  std::vector<uint8_t> bmp = BmpHeader(width, height);
  // BMP rows are padded to a multiple of 4 bytes: a width of 1 takes 4 bytes, and 8193 takes 24579
  // rounded up to 24580.
  bmp.resize(54 + static_cast<size_t>((width * 3 + 3) & ~3) * static_cast<size_t>(std::abs(height)),
             0);
  return bmp;
}

// The test picture stored top row first: the same pixels, rows in the other order.
std::vector<uint8_t> TopDownTinyBmp() {
  std::vector<uint8_t> bmp = testing::TinyBmp();
  std::vector<uint8_t> flipped = BmpHeader(2, -2);
  // Two pixels of 3 bytes make 6, padded to 8. The second stored row goes first, and the negative
  // height tells the decoder about the order.
  const size_t rowBytes = 8;
  flipped.insert(flipped.end(), bmp.begin() + 54 + rowBytes, bmp.end());
  flipped.insert(flipped.end(), bmp.begin() + 54, bmp.begin() + 54 + rowBytes);
  return flipped;
}

// A header claiming the size, followed by far fewer bytes than its rows need.
std::vector<uint8_t> BmpClaiming(int width, int height) {
  std::vector<uint8_t> bmp = BmpHeader(width, height);
  bmp.resize(154, 0);
  return bmp;
}

// The signature and header of a PNG claiming the size; nothing more is read.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (const uint32_t value : {width, height}) {
    // PNG numbers have the highest byte first, the reverse of BMP.
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<uint8_t>(value >> shift));
  }
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then the chunk's check
  return png;
}

// Used to shorten: 54 keeps just the header of the test picture, and 62 keeps one of its two
// 8-byte rows.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

bool IsFishCard(std::string_view entry) {
  return entry.starts_with("./CG/fish") && !entry.starts_with("./CG/fishing");
}

// The pictures added after the original catalogue: the fish cards and the ending's.
bool IsAddedPicture(std::string_view entry) {
  return IsFishCard(entry) || entry.starts_with("./CG/ending");
}

int g_effectCompilations = 0;

TEST_F(ResourceCatalogueTest, LoadingStopsAtTheFirstPictureThatFails) {
  struct Case {
    const char* what;
    std::vector<int> missing;  // indices into the catalogue left out of the archive
    int broken;                // stored as `bytes`, -1 for none
    const char* message;
    std::vector<uint8_t> bytes = testing::Bytes("not a picture");
  };
  const std::span<const CataloguePicture> pictures = CataloguePictures();
  const int count = static_cast<int>(pictures.size());
  std::vector<int> fishCards;
  for (int i = 0; i < count; ++i) {
    if (IsFishCard(pictures[i].entry)) fishCards.push_back(i);
  }
  ASSERT_EQ(fishCards.size(), 16u);
  const int first = 0;
  const int hera = IndexOf("./CG/hera.bmp");
  const int dateButton = IndexOf("./CG/datebutton.png");
  const int fire = IndexOf("./X/fire.png");
  const Case cases[] = {
      {"every picture present", {}, -1, nullptr},
      {"the first picture missing", {first}, -1, "textback.bmp の読み込み失敗"},
      {"a picture-slot picture missing", {hera}, -1, "hera.bmp の読み込み失敗"},
      {"a PNG that is not a picture", {}, dateButton, "datebutton.png の読み込み失敗"},
      {"the general catch picture not a picture",
       {},
       IndexOf("./CG/fishing5.bmp"),
       "fishing5.bmp の読み込み失敗"},
      // The fish cards came after the original catalogue: without them the game
      // shows the general catch picture, as it did before they existed.
      {"the last fish card missing", {fishCards.back()}, -1, nullptr},
      {"no fish cards at all", fishCards, -1, nullptr},
      {"a fish card that is not a picture", {}, fishCards[3], "fish3.bmp の読み込み失敗"},
      // So did the ending's pictures: without them the ending plays over the field.
      {"the ending pictures missing", {count - 2, count - 1}, -1, nullptr},
      {"a BMP cut to its header",
       {},
       first,
       "textback.bmp の読み込み失敗",
       Cut(testing::TinyBmp(), 54)},
      {"a BMP one row short", {}, hera, "hera.bmp の読み込み失敗", Cut(testing::TinyBmp(), 62)},
      {"a BMP header claiming 16000 x 16000",
       {},
       hera,
       "hera.bmp の読み込み失敗",
       BmpClaiming(16000, 16000)},
      {"a whole BMP one pixel too wide", {}, hera, "hera.bmp の読み込み失敗", BlackBmp(8193, 1)},
      {"a whole top-down BMP one pixel too tall",
       {},
       hera,
       "hera.bmp の読み込み失敗",
       BlackBmp(1, -8193)},
      {"a BMP header claiming the lowest int as its height",
       {},
       hera,
       "hera.bmp の読み込み失敗",
       BmpClaiming(2, INT_MIN)},
      {"a PNG header claiming 16000 x 16000",
       {},
       fire,
       "fire.png の読み込み失敗",
       PngClaiming(16000, 16000)},
  };
  for (const Case& c : cases) {
    const auto isMissing = [&c](int i) {
      return std::find(c.missing.begin(), c.missing.end(), i) != c.missing.end();
    };
    std::vector<vazpack::PackEntry> entries;
    for (int i = 0; i < count; ++i) {
      if (isMissing(i)) continue;
      entries.push_back({pictures[i].entry, i == c.broken ? c.bytes : testing::TinyBmp()});
    }
    OpenArchiveOf(entries);
    const size_t messagesBefore = CatalogueMessages().size();
    g_effectCompilations = 0;

    LoadResourceCatalogue([] { return ++g_effectCompilations > 0; });

    const std::vector<Message> messages = CatalogueMessages();
    const std::vector<Message> added(messages.begin() + static_cast<ptrdiff_t>(messagesBefore),
                                     messages.end());
    if (c.message == nullptr) {
      EXPECT_TRUE(added.empty()) << c.what;
    } else {
      EXPECT_EQ(added, (std::vector<Message>{{"ERROR", c.message}})) << c.what;
    }
    // An original picture that fails stops the original loading there; the
    // added pictures load whatever happens to the rest.
    int stop = count;
    for (int i = 0; i < count; ++i) {
      if (!IsAddedPicture(pictures[i].entry) && (isMissing(i) || i == c.broken))
        stop = std::min(stop, i);
    }
    for (int i = 0; i < count; ++i) {
      const bool fails = isMissing(i) || i == c.broken;
      const bool loads = IsAddedPicture(pictures[i].entry) ? !fails : i < stop;
      EXPECT_EQ(CataloguePictureTexture(i) != nullptr, loads)
          << c.what << ": " << pictures[i].entry;
    }
    EXPECT_EQ(g_effectCompilations, stop == count ? 1 : 0) << c.what;
    // The general catch picture is the one slot 2 starts with.
    EXPECT_EQ(g_generalCatchPicture.texture, g_pictureSlots[2].texture) << c.what;
    for (int slot = 0; slot < 3; ++slot) {
      const bool filled = g_pictureSlots[slot].texture != nullptr;
      EXPECT_EQ(g_pictureSlots[slot].width, filled ? 2 : 0) << c.what << ": slot " << slot;
      EXPECT_EQ(g_pictureSlots[slot].height, filled ? 2 : 0) << c.what << ": slot " << slot;
    }
    ResetData();
  }
}

// Pictures up to the size limit load, whichever way their rows are stored.
TEST_F(ResourceCatalogueTest, PicturesWithinTheSizeLimitLoad) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int width, height;
  };
  const Case cases[] = {
      {"8192 pixels wide", BlackBmp(8192, 1), 8192, 1},
      {"8192 rows stored top to bottom", BlackBmp(1, -8192), 1, 8192},
      {"rows stored top to bottom", TopDownTinyBmp(), 2, 2},
  };
  for (const Case& c : cases) {
    std::vector<vazpack::PackEntry> entries;
    for (const CataloguePicture& picture : CataloguePictures()) {
      entries.push_back({picture.entry, testing::TinyBmp()});
    }
    entries[IndexOf("./CG/hera.bmp")].data = c.bytes;
    OpenArchiveOf(entries);
    const size_t messagesBefore = CatalogueMessages().size();
    LoadResourceCatalogue([] { return true; });
    EXPECT_EQ(CatalogueMessages().size(), messagesBefore) << c.what;
    // ./CG/hera.bmp is the picture that slot 0 receives, so the slot shows the decoded size, with
    // a stored height of -8192 reported as 8192.
    EXPECT_EQ(g_pictureSlots[0].width, c.width) << c.what;
    EXPECT_EQ(g_pictureSlots[0].height, c.height) << c.what;
    ResetData();
  }
  // The top row comes first in the decoded picture either way.
  const std::vector<uint8_t> bottomUp = testing::TinyBmp(), topDown = TopDownTinyBmp();
  const auto fromBottomUp = platform::DecodeImage(bottomUp.data(), bottomUp.size(),
                                                  platform::TextureFormat::kA8R8G8B8, 0);
  const auto fromTopDown =
      platform::DecodeImage(topDown.data(), topDown.size(), platform::TextureFormat::kA8R8G8B8, 0);
  ASSERT_TRUE(fromBottomUp && fromTopDown);
  EXPECT_EQ(fromTopDown->rgba, fromBottomUp->rgba);
}

TEST_F(ResourceCatalogueTest, InitialisationSetsUpTheScenarioStateAndGoesOnToTheField) {
  g_screenRect = {0, 0, kScreenWidth, kScreenHeight};
  g_cursorSpriteSize = kLoadingCursorSpriteSize;
  g_frameNo = kSceneInitialise;
  g_currentScenario = 7;
  g_charsPerLine = 0;
  g_gameClock.tickMs = 4321;
  for (int32_t& v : g_sVars) v = 99;
  for (PictureLayer& layer : g_layers) layer.visible = 1;
  OpenArchiveOf({{"./Scenario/fileNameList.txt", testing::Bytes("NONE\r\n")}});

  SceneInitialise();

  EXPECT_EQ(g_frameNo, kSceneField);
  EXPECT_EQ(g_currentScenario, 0);
  EXPECT_EQ(g_charsPerLine, kCharsPerLine);
  EXPECT_NE(g_pFont, nullptr);
  // Every layer, so the ending can stand two portraits over its picture.
  for (int layer = 0; layer < kLayerCount; ++layer) {
    EXPECT_EQ(g_layers[layer].visible, 0);
    EXPECT_EQ(g_layers[layer].quad.corner[0].x, 202);
    EXPECT_EQ(g_layers[layer].quad.corner[2].x, 821);
    EXPECT_EQ(g_layers[layer].quad.corner[2].y, 896);
    EXPECT_EQ(g_layers[layer].quad.corner[0].diffuse, 0xFFFFFFFFu);
  }
  EXPECT_EQ(g_cursorSprite.corner[0].x, 0);
  EXPECT_EQ(g_cursorSprite.corner[2].x, 48);
  EXPECT_EQ(g_cursorSprite.corner[2].y, 48);
  EXPECT_EQ(g_clickIcon.corner[2].x, 64);
  EXPECT_EQ(g_clickIcon.corner[0].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(g_clickIcon.corner[2].u, 1.0f);
  for (const LinkSlot& slot : g_linkSlots) {
    EXPECT_EQ(slot.quad.corner[2].x, 10);
    EXPECT_EQ(slot.quad.corner[2].y, 10);
    EXPECT_EQ(slot.quad.corner[0].diffuse, 0x7FFFFFFFu);
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g_sVars[i], i == 6 ? 1 : 0) << "s." << i;
  EXPECT_EQ(g_eVars[1], 1);
  EXPECT_EQ(g_gameRandomState, 4321u);
}

}  // namespace
}  // namespace pelmora
