#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/device.h"
#include "app/scene_numbers.h"
#include "app/screen.h"
#include "data/archive.h"
#include "data/picture_slots.h"
#include "data/resource_catalogue.h"
#include "data/scene_initialise.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "scenario/variables.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using Message = platform::HeadlessSystem::Message;

class ResourceCatalogueTest : public testing::GameFixture {
 protected:
  void TearDown() override {
    for (auto* holder : {&g_pTextBackTexture, &g_pCursorTexture, &g_pClickTexture,
                         &g_pSelectBackTexture, &g_pMapChipTexture, &g_pSmokeTexture,
                         &g_pDateButtonTexture, &g_pNumTexture}) {
      holder->reset();
    }
    for (auto& texture : g_pFishingTextures) texture.reset();
    ReleasePictureSlots();
    g_pFont.reset();
    GameFixture::TearDown();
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

TEST_F(ResourceCatalogueTest, WithoutAnArchiveTheFirstPictureFailsAndNothingElseLoads) {
  OpenCombinedFile();
  LoadResourceCatalogue();

  EXPECT_EQ(CatalogueMessages(), (std::vector<Message>{{"ERROR", "textback.bmp の読み込み失敗"}}));
  EXPECT_EQ(g_pTextBackTexture, nullptr);
  EXPECT_EQ(g_pCursorTexture, nullptr);
  EXPECT_EQ(g_pictureSlots[0].texture, nullptr);
}

TEST_F(ResourceCatalogueTest, InitialisationSetsUpTheScenarioStateAndGoesOnToTheField) {
  g_screenRect = {0, 0, kScreenWidth, kScreenHeight};
  g_cursorSpriteSize = kLoadingCursorSpriteSize;
  g_frameNo = kSceneInitialise;
  g_currentScenario = 7;
  g_charsPerLine = 0;
  for (int32_t& v : g_sVars) v = 99;
  for (PictureLayer& layer : g_layers) layer.visible = 1;
  OpenCombinedFile();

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
}

}  // namespace
}  // namespace pelmora
