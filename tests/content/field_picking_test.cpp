// The real map through the game's own loader, projection and picking: every
// clickable object is on screen, and pointing at it and clicking starts the
// passage the story gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "app/input.h"
#include "archive_content_fixture.h"
#include "content_paths.h"
#include "core/d3dx_math.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "data/archive.h"
#include "field/field_scene.h"
#include "scenario/script_state.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

class FieldContentTest : public ArchiveContentTest {
 protected:
  void SetUp() override {
    ArchiveContentTest::SetUp();
    if (HasFatalFailure()) return;
    g_eVars[1] = 1;  // as the loading scene leaves it
    ASSERT_EQ(LoadMap(1), kMapLoaded);
    SetUpFieldProjection();
    SetUpPlayer();
    SetUpCursorObject();
    SnapObjectsToGround();
  }
  // The pixel under which the camera shows a point.
  static std::pair<int, int> PixelOf(const Vector3& point) {
    const Vector3 clip =
        Vec3TransformCoord(point, MatrixMultiply(g_camera.view, g_camera.projection));
    return {static_cast<int>(std::lround((clip.x + 1) * 512)),
            static_cast<int>(std::lround((1 - clip.y) * 384))};
  }
};

TEST_F(FieldContentTest, TheMapLoadsWithoutAMessage) {
  EXPECT_TRUE(System().Messages().empty());
  EXPECT_EQ(g_mapTerrain.columns, 16);
  EXPECT_EQ(g_mapTerrain.cellSize, 4);
}

TEST_F(FieldContentTest, PointingAtEachClickableObjectAndClickingStartsItsPassage) {
  // Hera's question mark, Kei's, the rods and the camp fire.
  const std::multimap<int, int> intended = {{kKindQuestionMark, 1},
                                            {kKindQuestionMark, 2},
                                            {kKindRod, 3},
                                            {kKindRod, 3},
                                            {kKindNightFire, 5}};
  std::multimap<int, int> started;
  for (const MapEntity& entity : g_mapEntities) {
    if (!entity.active || entity.kind == kKindWaterSurface) continue;
    const auto [x, y] = PixelOf(entity.position);
    EXPECT_TRUE(x > 40 && x < 984 && y > 40 && y < 728)
        << "kind " << entity.kind << " shows at " << x << ", " << y;

    // The input decode puts the cursor on the ground under the pointer.
    g_cursorObject.position = PickGround(g_camera.view, g_camera.projection, x, y);
    GroundHeight(g_cursorObject.position);
    g_characters[0].clickLatch = 1;
    g_dayPhase = kPhaseNight;  // the only phase in which every object answers
    g_frameNo = kSceneField;
    g_currentScenario = -1;
    UpdateCharactersAndPicking();
    EXPECT_EQ(g_frameNo, kSceneScenario) << "kind " << entity.kind << " at " << x << ", " << y;
    EXPECT_EQ(g_currentScenario, entity.passage)
        << "kind " << entity.kind << " was not the one picked";
    started.emplace(entity.kind, g_currentScenario);
  }
  EXPECT_EQ(started, intended);
}

}  // namespace
}  // namespace pelmora::testing
