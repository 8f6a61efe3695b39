#include "data/resource_catalogue.h"

#include <gtest/gtest.h>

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
    "./CG/fishing3.bmp",   "./CG/fishing4.bmp", "./CG/fishing5.bmp",
};

// Where each of them ends up, in the same order.
const platform::Texture* Holder(int index) {
  const platform::Texture* holders[] = {
      g_pTextBackTexture.get(),        g_pCursorTexture.get(),
      g_pClickTexture.get(),           g_pSelectBackTexture.get(),
      g_pMapChipTexture.get(),         g_pictureSlots[0].texture.get(),
      g_pictureSlots[1].texture.get(), g_pSmokeTexture.get(),
      g_pDateButtonTexture.get(),      g_pNumTexture.get(),
      g_pFishingTextures[0].get(),     g_pFishingTextures[1].get(),
      g_pFishingTextures[2].get(),     g_pFishingTextures[3].get(),
      g_pictureSlots[2].texture.get(),
  };
  return holders[index];
}

class ResourceCatalogueTest : public testing::ArchiveFixture {
 protected:
  void TearDown() override {
    g_pFont.reset();
    ArchiveFixture::TearDown();
  }

  // The catalogue's own boxes, leaving out what the archive reports about itself.
  std::vector<Message> CatalogueMessages() {
    std::vector<Message> found;
    for (const Message& m : System().Messages()) {
      if (m.first == "ERROR") found.push_back(m);
    }
    return found;
  }
};

TEST_F(ResourceCatalogueTest, LoadingStopsAtTheFirstPictureThatFails) {
  struct Case {
    const char* what;
    int failing;   // index into kEntries, -1 for none
    bool missing;  // left out of the archive, else not a picture
    const char* message;
  };
  const Case cases[] = {
      {"every picture present", -1, false, nullptr},
      {"the first picture missing", 0, true, "textback.bmp の読み込み失敗"},
      {"a picture-slot picture missing", 5, true, "hera.bmp の読み込み失敗"},
      {"a PNG that is not a picture", 8, false, "datebutton.png の読み込み失敗"},
      {"the last picture not a picture", 14, false, "fishing5.bmp の読み込み失敗"},
  };
  for (const Case& c : cases) {
    std::vector<vazpack::PackEntry> entries;
    for (int i = 0; i < 15; ++i) {
      if (i == c.failing && c.missing) continue;
      entries.push_back(
          {kEntries[i], i == c.failing ? testing::Bytes("not a picture") : testing::TinyBmp()});
    }
    OpenArchiveOf(entries);
    const size_t messagesBefore = CatalogueMessages().size();

    LoadResourceCatalogue([] { return true; });

    const std::vector<Message> messages = CatalogueMessages();
    const std::vector<Message> added(messages.begin() + static_cast<ptrdiff_t>(messagesBefore),
                                     messages.end());
    if (c.message == nullptr) {
      EXPECT_TRUE(added.empty()) << c.what;
    } else {
      EXPECT_EQ(added, (std::vector<Message>{{"ERROR", c.message}})) << c.what;
    }
    const int loaded = c.failing < 0 ? 15 : c.failing;
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(Holder(i) != nullptr, i < loaded) << c.what << ": " << kEntries[i];
    }
    for (int slot = 0; slot < 3; ++slot) {
      const bool filled = g_pictureSlots[slot].texture != nullptr;
      EXPECT_EQ(g_pictureSlots[slot].width, filled ? 2 : 0) << c.what << ": slot " << slot;
      EXPECT_EQ(g_pictureSlots[slot].height, filled ? 2 : 0) << c.what << ": slot " << slot;
    }
    ResetData();
  }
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
