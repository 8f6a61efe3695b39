// The real map and models through the game's own loader, projection and picking:
// every clickable object is on screen, pointing at its foot, middle or top as
// drawn and clicking starts the passage the story gives it, and pointing beside
// it starts nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/input.h"
#include "archive_content_fixture.h"
#include "content_paths.h"
#include "core/d3dx_math.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "data/archive.h"
#include "data/model_catalogue.h"
#include "field/field_scene.h"
#include "scenario/script_state.h"
#include "support/drawn_on_screen.h"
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

  // Points the cursor where the input decode puts it for this pixel, then runs
  // one picking scan with the button held (night: every object answers). The
  // passage started, or -1.
  static int ClickAt(float x, float y) {
    g_cursorObject.position =
        PickGround(g_camera.view, g_camera.projection, static_cast<int>(std::lround(x)),
                   static_cast<int>(std::lround(y)));
    GroundHeight(g_cursorObject.position);
    g_characters[0].clickLatch = 1;
    g_dayPhase = kPhaseNight;
    g_frameNo = kSceneField;
    g_currentScenario = -1;
    UpdateCharactersAndPicking();
    return g_frameNo == kSceneScenario ? g_currentScenario : -1;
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

TEST_F(FieldContentTest, EveryPartOfEachClickableObjectAsDrawnStartsItsPassage) {
  // Hera's question mark, Kei's, the shore path's, the rods and the camp fire.
  const std::multimap<int, int> intended = {{kKindQuestionMark, 1}, {kKindQuestionMark, 2},
                                            {kKindQuestionMark, 9}, {kKindRod, 3},
                                            {kKindRod, 3},          {kKindNightFire, 5}};
  std::multimap<int, int> found;
  // Question marks turn and rods swell: a few moments of their animation.
  for (int frame = 0; frame <= 75; ++frame) {
    if (frame % 25 == 0) {
      for (const MapEntity& entity : g_mapEntities) {
        if (!entity.active || entity.kind == kKindWaterSurface) continue;
        const ObjectOnScreen drawn = DrawnOnScreen(entity);
        const IntRect& extent = drawn.extent;
        const std::string what = "kind " + std::to_string(entity.kind) + " at x " +
                                 std::to_string(entity.position.x) + ", frame " +
                                 std::to_string(frame);
        EXPECT_TRUE(extent.left > 0 && extent.right < 1024 && extent.top > 0 && extent.bottom < 768)
            << what << " is cut by the screen's edge";
        if (frame == 0) found.emplace(entity.kind, entity.passage);

        // A few pixels inside the drawn extent, as a player's aim would be.
        const std::pair<const char*, ScreenPoint> parts[] = {
            {"foot", {drawn.foot.x, drawn.foot.y - 3}},
            {"middle", drawn.middle},
            {"top", {drawn.top.x, drawn.top.y + 3}},
        };
        for (const auto& [part, at] : parts) {
          EXPECT_EQ(ClickAt(at.x, at.y), entity.passage)
              << what << ": the " << part << " at " << at.x << ", " << at.y;
        }
        // Clearly beside: the width of a finger left or right of the drawn extent.
        for (const int x : {extent.left - 20, extent.right + 20}) {
          EXPECT_EQ(ClickAt(static_cast<float>(x), drawn.middle.y), -1)
              << what << ": beside it at " << x << ", " << drawn.middle.y;
        }
      }
    }
    AnimateFieldObjects();
  }
  EXPECT_EQ(found, intended);
}

TEST_F(FieldContentTest, TheCursorMarksTheObjectThatAClickWouldOpen) {
  for (const MapEntity& entity : g_mapEntities) {
    if (!entity.active || entity.kind == kKindWaterSurface) continue;
    const ScreenPoint middle = DrawnOnScreen(entity).middle;
    ClickAt(middle.x, middle.y);
    g_characters[0].clickLatch = 0;
    g_frameNo = kSceneField;
    UpdateCharactersAndPicking();
    EXPECT_EQ(g_pointedEntity, &entity) << "kind " << entity.kind;
    EXPECT_EQ(g_frameNo, kSceneField) << "hovering opens nothing";
  }
}

}  // namespace
}  // namespace pelmora::testing
