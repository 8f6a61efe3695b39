// The real map and models through the game's own loader, projection and picking:
// they load without a word, and the cursor marks the object a click would open.
// Clicks aimed at the rendered field are in tests/playthrough/field_picking_test.cpp.
#include <gtest/gtest.h>

#include "archive_content_fixture.h"
#include "content_paths.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "data/archive.h"
#include "data/model_catalogue.h"
#include "field/field_scene.h"
#include "support/drawn_on_screen.h"
#include "support/field_click.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

class FieldContentTest : public ArchiveContentTest {
 protected:
  void SetUp() override {
    ArchiveContentTest::SetUp();
    if (HasFatalFailure()) return;
    g_eVars[1] = 1;  // as the loading scene leaves it
    LoadCursorAndSpaceModels();
    LoadObjectModels();
    ASSERT_EQ(LoadMap(1), kMapLoaded);
    SetUpFieldProjection();
    SetUpPlayer();
    SetUpCursorObject();
    SnapObjectsToGround();
  }
};

TEST_F(FieldContentTest, TheMapAndModelsLoadWithoutAMessage) {
  EXPECT_TRUE(System().Messages().empty());
  EXPECT_EQ(g_mapTerrain.columns, 16);
  EXPECT_EQ(g_mapTerrain.cellSize, 4);
  for (const MapEntity& entity : g_mapEntities) {
    if (entity.active && entity.drawKind == kDrawModel) {
      EXPECT_NE(entity.model.mesh, nullptr) << "kind " << entity.kind;
    }
  }
}

TEST_F(FieldContentTest, TheCursorMarksTheObjectThatAClickWouldOpen) {
  for (const MapEntity& entity : g_mapEntities) {
    if (!entity.active || entity.kind == kKindWaterSurface) continue;
    const ScreenPoint middle = DrawnOnScreen(entity).middle;
    ClickFieldAt(middle.x, middle.y);
    g_characters[0].clickLatch = 0;
    g_frameNo = kSceneField;
    UpdateCharactersAndPicking();
    EXPECT_EQ(g_pointedEntity, &entity) << "kind " << entity.kind;
    EXPECT_EQ(g_frameNo, kSceneField) << "hovering opens nothing";
  }
}

}  // namespace
}  // namespace pelmora::testing
