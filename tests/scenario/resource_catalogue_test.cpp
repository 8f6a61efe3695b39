/*
 * Checks that the resource catalogue loads its pictures in a fixed order and stops at the first
 * one that fails, and that the initialising scene resets the scenario state and moves on to the
 * field scene. Each loading case builds an archive with at most one bad or absent picture, runs
 * the loader, then compares the error boxes and the global texture holders with what the case
 * expects. Entry names and holders are matched by index. The results live in globals, so the
 * table-driven test resets the data after each case.
 */
#include "data/resource_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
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
#include "render/text_font.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "support/archive_fixture.h"

namespace pelmora {
namespace {

using Message = platform::HeadlessSystem::Message;

// The catalogue's pictures in loading order.
const char* const kEntries[] = {
    "./X/textback.bmp",    "./CG/cursor.bmp",   "./CG/click.bmp",    "./CG/selectback.bmp",
    "./X/mapchip.bmp",     "./CG/hera.bmp",     "./CG/bro.bmp",      "./X/fire.png",
    "./CG/datebutton.png", "./CG/num.png",      "./CG/fishing1.bmp", "./CG/fishing2.bmp",
    "./CG/fishing3.bmp",   "./CG/fishing4.bmp", "./CG/fishing5.bmp", "./CG/fish0.bmp",
    "./CG/fish1.bmp",      "./CG/fish2.bmp",    "./CG/fish3.bmp",    "./CG/fish4.bmp",
    "./CG/fish5.bmp",      "./CG/fish6.bmp",    "./CG/fish7.bmp",    "./CG/fish8.bmp",
    "./CG/fish9.bmp",
};
// Holder indexes its own table without a bounds check, so a new entry in kEntries needs its holder
// at the same position there.
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));

// Where each of them ends up, in the same order.
const platform::Texture* Holder(int index) {
  // Built afresh on each call, so it shows the globals as they are now. The order follows the file
  // names, not the kind of holder: fishing1 to fishing4 go to the fishing textures, but fishing5,
  // at index 14, goes to picture slot 2.
  const platform::Texture* holders[] = {
      g_pTextBackTexture.get(),        g_pCursorTexture.get(),
      g_pClickTexture.get(),           g_pSelectBackTexture.get(),
      g_pMapChipTexture.get(),         g_pictureSlots[0].texture.get(),
      g_pictureSlots[1].texture.get(), g_pSmokeTexture.get(),
      g_pDateButtonTexture.get(),      g_pNumTexture.get(),
      g_pFishingTextures[0].get(),     g_pFishingTextures[1].get(),
      g_pFishingTextures[2].get(),     g_pFishingTextures[3].get(),
      g_pictureSlots[2].texture.get(), g_fishPictures[0].texture.get(),
      g_fishPictures[1].texture.get(), g_fishPictures[2].texture.get(),
      g_fishPictures[3].texture.get(), g_fishPictures[4].texture.get(),
      g_fishPictures[5].texture.get(), g_fishPictures[6].texture.get(),
      g_fishPictures[7].texture.get(), g_fishPictures[8].texture.get(),
      g_fishPictures[9].texture.get(),
  };
  return holders[index];
}

class ResourceCatalogueTest : public testing::ArchiveFixture {
 protected:
  // The catalogue's own boxes, leaving out what the archive reports about itself.
  std::vector<Message> CatalogueMessages() {
    // The list covers everything reported so far, so a caller that wants the boxes of one load has
    // to subtract an earlier count.
    std::vector<Message> found;
    for (const Message& m : System().Messages()) {
      if (m.first == "ERROR") found.push_back(m);
    }
    return found;
  }
};

// The 24-bit BMP header of the test pictures, claiming the given size.
std::vector<uint8_t> BmpHeader(int width, int height) {
  std::vector<uint8_t> bmp = testing::TinyBmp();
  // 54 bytes are the 14-byte file header plus the 40-byte info header. Width sits at offset 18 and
  // height at 22; the other fields keep the small picture's values.
  bmp.resize(54);
  for (const auto& [at, value] : {std::pair{18, width}, {22, height}}) {
    // Little-endian, low byte first: 8193 is stored as 01 20 00 00.
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  return bmp;
}

// A black BMP of the given size with every row present.
std::vector<uint8_t> BlackBmp(int width, int height) {
  std::vector<uint8_t> bmp = BmpHeader(width, height);
  // BMP rows are padded to a multiple of four bytes: 8193 pixels take 24579 bytes, rounded up to
  // 24580.
  bmp.resize(54 + static_cast<size_t>((width * 3 + 3) & ~3) * static_cast<size_t>(height), 0);
  return bmp;
}

// A header claiming the size, followed by far fewer bytes than its rows need.
std::vector<uint8_t> BmpClaiming(int width, int height) {
  std::vector<uint8_t> bmp = BmpHeader(width, height);
  // Leaves 100 bytes of pixel data, where 16000 x 16000 at 24 bits would need 768,000,000.
  bmp.resize(154, 0);
  return bmp;
}

// The signature and header of a PNG claiming the size; nothing more is read.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (const uint32_t value : {width, height}) {
    // PNG stores numbers high byte first, the opposite of BMP, so the shift counts down from 24.
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<uint8_t>(value >> shift));
  }
  // These first five bytes, after the eight of the size, complete the 13 that the chunk length
  // announces.
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then the chunk's check
  return png;
}

// Takes the bytes by value, so the caller's picture stays whole. The 2 x 2 test picture has two
// padded rows of 8 bytes, so cutting at 62 keeps the header and one row.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST_F(ResourceCatalogueTest, LoadingStopsAtTheFirstPictureThatFails) {
  struct Case {
    const char* what;
    int failing;   // index into kEntries, -1 for none
    bool missing;  // left out of the archive, else stored as `bytes`
    const char* message;
    // The default serves cases that store a damaged picture without naming its bytes; it goes
    // unused when the picture is missing or nothing fails.
    std::vector<uint8_t> bytes = testing::Bytes("not a picture");
  };
  // The failing indices cover the first and last entries and several kinds of holder. The
  // 8193-pixel BMP has all its rows, so its width alone is what gets it refused.
  const Case cases[] = {
      {"every picture present", -1, false, nullptr},
      {"the first picture missing", 0, true, "textback.bmp の読み込み失敗"},
      {"a picture-slot picture missing", 5, true, "hera.bmp の読み込み失敗"},
      {"a PNG that is not a picture", 8, false, "datebutton.png の読み込み失敗"},
      {"the general catch picture not a picture", 14, false, "fishing5.bmp の読み込み失敗"},
      {"the last fish card missing", 24, true, "fish9.bmp の読み込み失敗"},
      {"a BMP cut to its header", 0, false, "textback.bmp の読み込み失敗",
       Cut(testing::TinyBmp(), 54)},
      {"a BMP one row short", 5, false, "hera.bmp の読み込み失敗", Cut(testing::TinyBmp(), 62)},
      {"a BMP header claiming 16000 x 16000", 5, false, "hera.bmp の読み込み失敗",
       BmpClaiming(16000, 16000)},
      {"a whole BMP one pixel too wide", 5, false, "hera.bmp の読み込み失敗", BlackBmp(8193, 1)},
      {"a PNG header claiming 16000 x 16000", 7, false, "fire.png の読み込み失敗",
       PngClaiming(16000, 16000)},
  };
  for (const Case& c : cases) {
    std::vector<vazpack::PackEntry> entries;
    for (int i = 0; i < kEntryCount; ++i) {
      if (i == c.failing && c.missing) continue;
      // Pictures after the failing one are valid, so an empty holder for them shows that loading
      // stopped, not that they could not be read.
      entries.push_back({kEntries[i], i == c.failing ? c.bytes : testing::TinyBmp()});
    }
    OpenArchiveOf(entries);
    // Counted after the archive is opened, because boxes from earlier cases are still in the list.
    const size_t messagesBefore = CatalogueMessages().size();

    LoadResourceCatalogue([] { return true; });

    const std::vector<Message> messages = CatalogueMessages();
    const std::vector<Message> added(messages.begin() + static_cast<ptrdiff_t>(messagesBefore),
                                     messages.end());
    if (c.message == nullptr) {
      EXPECT_TRUE(added.empty()) << c.what;
    } else {
      // Exactly one box is expected, which also rules out further attempts after the failure.
      EXPECT_EQ(added, (std::vector<Message>{{"ERROR", c.message}})) << c.what;
    }
    // With a failure at index 5, entries 0 to 4 must have textures and 5 to 24 must have none.
    const int loaded = c.failing < 0 ? kEntryCount : c.failing;
    for (int i = 0; i < kEntryCount; ++i) {
      EXPECT_EQ(Holder(i) != nullptr, i < loaded) << c.what << ": " << kEntries[i];
    }
    // The general catch picture is the one slot 2 starts with.
    EXPECT_EQ(g_generalCatchPicture.texture, g_pictureSlots[2].texture) << c.what;
    for (int slot = 0; slot < 3; ++slot) {
      const bool filled = g_pictureSlots[slot].texture != nullptr;
      // The test pictures are 2 x 2, and a slot whose picture did not load must report a size of
      // zero.
      EXPECT_EQ(g_pictureSlots[slot].width, filled ? 2 : 0) << c.what << ": slot " << slot;
      EXPECT_EQ(g_pictureSlots[slot].height, filled ? 2 : 0) << c.what << ": slot " << slot;
    }
    // Without this, textures from one case would still fill the holders that the next case expects
    // to be empty.
    ResetData();
  }
}

TEST_F(ResourceCatalogueTest, APictureAtTheSizeLimitLoads) {
  std::vector<vazpack::PackEntry> entries;
  for (const char* entry : kEntries) entries.push_back({entry, testing::TinyBmp()});
  // Entry 5 goes to picture slot 0. Together with the refused 8193-pixel picture this pins the
  // width limit at exactly 8192.
  entries[5].data = BlackBmp(8192, 1);
  OpenArchiveOf(entries);
  LoadResourceCatalogue([] { return true; });
  EXPECT_TRUE(CatalogueMessages().empty());
  EXPECT_EQ(g_pictureSlots[0].width, 8192);
}

TEST_F(ResourceCatalogueTest, InitialisationSetsUpTheScenarioStateAndGoesOnToTheField) {
  // The starting values differ from most of the expected ones, so a field that the scene fails to
  // set shows up as a mismatch.
  g_screenRect = {0, 0, kScreenWidth, kScreenHeight};
  g_cursorSpriteSize = kLoadingCursorSpriteSize;
  g_frameNo = kSceneInitialise;
  g_currentScenario = 7;
  g_charsPerLine = 0;
  g_gameClock.tickMs = 4321;
  for (int32_t& v : g_sVars) v = 99;
  for (PictureLayer& layer : g_layers) layer.visible = 1;
  // The archive holds just the scenario name list and none of the catalogue's pictures, yet the
  // scene must still reach the field.
  OpenArchiveOf({{"./Scenario/fileNameList.txt", testing::Bytes("NONE\r\n")}});

  SceneInitialise();

  EXPECT_EQ(g_frameNo, kSceneField);
  EXPECT_EQ(g_currentScenario, 0);
  EXPECT_EQ(g_charsPerLine, 25);
  EXPECT_NE(g_pFont, nullptr);
  for (int layer = 0; layer < 2; ++layer) {
    EXPECT_EQ(g_layers[layer].visible, 0);
    EXPECT_EQ(g_layers[layer].quad.corner[0].x, 202);
    EXPECT_EQ(g_layers[layer].quad.corner[2].x, 821);
    EXPECT_EQ(g_layers[layer].quad.corner[2].y, 896);
    EXPECT_EQ(g_layers[layer].quad.corner[0].diffuse, 0xFFFFFFFFu);
  }
  EXPECT_EQ(g_layers[2].visible, 1);  // layers 2-9 are not touched
  EXPECT_EQ(g_cursorSprite.corner[0].x, 0);
  EXPECT_EQ(g_cursorSprite.corner[2].x, 48);
  EXPECT_EQ(g_cursorSprite.corner[2].y, 48);
  EXPECT_EQ(g_clickIcon.corner[2].x, 64);
  EXPECT_EQ(g_clickIcon.corner[0].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(g_clickIcon.corner[2].u, 1.0f);
  for (const LinkSlot& slot : g_linkSlots) {
    // Link slots start as 10 x 10 placeholders at alpha 127, the 0x7F in the colour below.
    EXPECT_EQ(slot.quad.corner[2].x, 10);
    EXPECT_EQ(slot.quad.corner[2].y, 10);
    EXPECT_EQ(slot.quad.corner[0].diffuse, 0x7FFFFFFFu);
  }
  // Every s variable was set to 99 above, so this shows that s.0 to s.9 are really written, with
  // s.6 alone starting at 1.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g_sVars[i], i == 6 ? 1 : 0) << "s." << i;
  EXPECT_EQ(g_eVars[1], 1);
  // The clock's tick count becomes the seed unchanged, and a draw made during initialisation would
  // have moved the state on from it.
  EXPECT_EQ(g_gameRandomState, 4321u);
}

}  // namespace
}  // namespace pelmora
