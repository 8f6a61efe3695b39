/*
 * Covers picking, ground placement, animation and drawing order of the objects in the field.
 * UpdateCharactersAndPicking updates the objects in slot order and tests them against the cursor;
 * a hovered one can end the scan, and with a click it can switch the scene to its passage. The
 * object found is kept in g_pointedEntity, from which CollectSceneWorld decides where the cursor
 * is drawn. The state is global, so the fixture sets up player and cursor before a test places its
 * objects, and a click is a latch on g_characters[0].
 */
#include "field/field_objects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/input_state.h"
#include "core/scene_numbers.h"
#include "field/field_scene.h"
#include "field/terrain_build.h"
#include "scenario/script_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

constexpr int kNoPassage = -1;

class FieldObjectsTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SetUpPlayer();
    SetUpCursorObject();
    g_frameNo = kSceneField;
    g_currentScenario = kNoPassage;
    // A column one unit wide and six high, as a model's vertices give it.
    const float corners[2][3] = {{-0.5f, 0, -0.5f}, {0.5f, 6, 0.5f}};
    // Two opposite corners are enough to give the mesh its extent. A vertex takes 32 bytes with
    // the position in the first 12; the rest is left alone.
    for (int i = 0; i < 2; ++i) std::memcpy(column_.Vertices() + 32 * i, corners[i], 12);
  }

  // The box arguments are half sizes, so the box reaches 2 units to either side. Its centre is not
  // set here; UpdateCharactersAndPicking moves it to the object's position.
  static MapEntity& Place(int index, int kind, float x, float z, int passage) {
    MapEntity& entity = g_mapEntities[index];
    entity.kind = kind;
    entity.position = {x, 0, z};
    entity.box = MakeBox(2, 2, 2);
    entity.passage = passage;
    entity.active = 1;
    return entity;
  }
  static void Click(bool held) { g_characters[0].clickLatch = held ? 1 : 0; }
  // The scenario number counts only once the scene has switched, so a number set without a scene
  // change reads as no passage.
  static int StartedPassage() {
    return g_frameNo == kSceneScenario ? g_currentScenario : kNoPassage;
  }

  platform::Mesh column_{platform::kFvfModelVertex, 32, 2, 0};
};

TEST_F(FieldObjectsTest, ActivationStartsThePassagesOfClickedObjects) {
  struct Case {
    const char* what;
    int kind;
    int phase;
    bool clicked;
    bool stopsScan;
    bool starts;
  };
  // Stopping the scan and starting a passage are separate results: a hovered mark stops the scan
  // without a click, and a fire outside the night stops it without starting anything. Water lets
  // the scan go on even when clicked.
  const Case cases[] = {
      {"question mark clicked", kKindQuestionMark, kPhaseMorning, true, true, true},
      {"question mark hovered", kKindQuestionMark, kPhaseMorning, false, true, false},
      {"rod clicked", kKindRod, kPhaseRain, true, true, true},
      {"night fire clicked at night", kKindNightFire, kPhaseNight, true, true, true},
      {"night fire clicked in the evening", kKindNightFire, kPhaseEvening, true, true, false},
      {"night fire clicked in the rain", kKindNightFire, kPhaseRain, true, true, false},
      {"water clicked", kKindWaterSurface, kPhaseNight, true, false, false},
  };
  for (const Case& c : cases) {
    g_frameNo = kSceneField;
    g_currentScenario = kNoPassage;
    g_dayPhase = c.phase;
    Click(c.clicked);
    const MapEntity& entity = Place(0, c.kind, 10, 10, 5);
    EXPECT_EQ(ActivateEntity(entity), c.stopsScan) << c.what;
    EXPECT_EQ(StartedPassage(), c.starts ? 5 : kNoPassage) << c.what;
  }
}

TEST_F(FieldObjectsTest, TheFirstHoveredObjectStopsTheScan) {
  g_cursorObject.position = {20, 0, 20};
  Place(0, kKindQuestionMark, 40, 40, 1);  // far from the cursor
  Place(1, kKindNightFire, 21, 19, 2);
  MapEntity& hidden = Place(2, kKindQuestionMark, 20, 20, 3);
  // The centre serves as a marker: an update would move it to the object's own x of 20, so -9
  // afterwards shows that the scan ended before slot 2.
  hidden.box.centre = {-9, -9, -9};
  Click(true);
  g_dayPhase = kPhaseDaytime;

  UpdateCharactersAndPicking();
  EXPECT_EQ(StartedPassage(), kNoPassage) << "a fire by day does nothing";
  EXPECT_FLOAT_EQ(hidden.box.centre.x, -9) << "objects after the fire are not even updated";

  g_dayPhase = kPhaseNight;
  UpdateCharactersAndPicking();
  EXPECT_EQ(StartedPassage(), 2);
}

TEST_F(FieldObjectsTest, WaterUnderTheCursorLetsTheScanGoOn) {
  g_cursorObject.position = {20, 0, 20};
  Place(0, kKindWaterSurface, 20, 20, 0);
  Place(1, kKindRod, 20.5f, 21, 4);
  Click(true);
  UpdateCharactersAndPicking();
  EXPECT_EQ(StartedPassage(), 4);
}

// The ground point the input decode gives for the pixel that shows `seen`.
Vector3 GroundBehind(const Vector3& eye, const Vector3& seen) {
  // The line from eye through seen has height eye.y + (seen.y - eye.y) * t, which is 0 at this t.
  // For the eye (0, 80, -60) and the point (0.4, 5.9, 20), t is 80 / 74.1, about 1.08, and z comes
  // to about 26.4. seen must lie below the eye, or there is no ground point ahead.
  const float t = eye.y / (eye.y - seen.y);
  return {eye.x + (seen.x - eye.x) * t, 0, eye.z + (seen.z - eye.z) * t};
}

TEST_F(FieldObjectsTest, PointingAtWhatIsDrawnAtAnyHeightHitsItAndBesideItDoesNot) {
  g_camera.eye = {0, 80, -60};
  struct Case {
    const char* what;
    Vector3 seen;  // the point of the object (or beside it) under the pointer
    bool hit;
  };
  // With a mesh set, the column decides and not the map box from Place. That box covers z from 18
  // to 22: it misses the top's ground point at 26.4, which must hit, and contains 18.5, which must
  // not.
  const Case cases[] = {
      {"foot", {0, 0.1f, 19.5f}, true},
      {"middle", {0, 3, 20}, true},
      {"top, whose ground point lies far behind the map box", {0.4f, 5.9f, 20}, true},
      {"above the top", {0, 6.6f, 20}, false},
      {"beside the middle", {1.2f, 3, 20}, false},
      {"the ground in front of the foot", {0, 0, 18.5f}, false},
  };
  for (const Case& c : cases) {
    MapEntity& entity = Place(0, kKindQuestionMark, 0, 20, 7);
    entity.model.mesh = &column_;
    g_frameNo = kSceneField;
    g_currentScenario = kNoPassage;
    g_cursorObject.position = GroundBehind(g_camera.eye, c.seen);
    Click(false);
    UpdateCharactersAndPicking();
    EXPECT_EQ(g_pointedEntity, c.hit ? &entity : nullptr) << c.what;
    Click(true);
    UpdateCharactersAndPicking();
    EXPECT_EQ(StartedPassage(), c.hit ? 7 : kNoPassage) << c.what;
  }
}

TEST_F(FieldObjectsTest, OverAnObjectTheDrawnCursorPointsDownAtItsTop) {
  MapEntity& entity = Place(4, kKindRod, 10, 20, 3);
  entity.model.mesh = &column_;
  g_cursorObject.position = {30, 0, 40};
  // Set by hand in place of a picking run. The cursor listed last is then a different object from
  // g_cursorObject, with its own position just over the column's top at 6.
  g_pointedEntity = &entity;
  const SceneWorld world = CollectSceneWorld();
  const FieldObject& drawn = *world.objects.back().object;
  EXPECT_FLOAT_EQ(drawn.position.x, 10);
  EXPECT_FLOAT_EQ(drawn.position.z, 20);
  EXPECT_GT(drawn.position.y, 6) << "above the top, where the object cannot hide it";
  EXPECT_LT(drawn.position.y, 7);
  EXPECT_FLOAT_EQ(g_cursorObject.position.x, 30) << "picking keeps the ground point";
  // In a passage the cursor stays where the pointer left it.
  g_frameNo = kSceneScenario;
  EXPECT_EQ(CollectSceneWorld().objects.back().object, &g_cursorObject);
  g_pointedEntity = nullptr;
}

TEST_F(FieldObjectsTest, ANightFireAnswersUpToItsFlamesTipsOnlyAtNight) {
  g_camera.eye = {0, 80, -60};
  MapEntity& fire = Place(0, kKindNightFire, 0, 20, 5);
  fire.drawKind = kDrawSmokeSource;
  // No mesh is given, so the reach comes from the fire itself: 1.2 * 2 + 0.5 = 2.9, just above the
  // 2.8 aimed at below.
  fire.scale = {2, 2, 2};
  // The fire's body rises 1.2 source units: 2.4 at scale 2, and the flames' quads
  // reach half a unit further.
  g_cursorObject.position = GroundBehind(g_camera.eye, {0, 2.8f, 20});
  Click(true);
  g_dayPhase = kPhaseDaytime;
  UpdateCharactersAndPicking();
  EXPECT_EQ(StartedPassage(), kNoPassage);
  EXPECT_EQ(g_pointedEntity, nullptr) << "by day the fire is not marked as clickable";
  g_dayPhase = kPhaseNight;
  UpdateCharactersAndPicking();
  EXPECT_EQ(StartedPassage(), 5);
}

TEST_F(FieldObjectsTest, ObjectsStandOnTheGroundAndThePlayerSettlesOnItsSecondFrame) {
  // One cell rising along x: the ground is x / 4 over the 4 x 4 square.
  BuildTerrainCells({1, 1, 4, {0, 1, 0, 1}, {0}}, g_mapTerrain.cellPlanes);
  MapEntity& rod = Place(0, kKindRod, 2, 2, 3);
  MapEntity& water = Place(1, kKindWaterSurface, 3, 1, 0);
  water.position.y = -0.4f;
  FieldCharacter& player = g_characters[0];
  player.position = {2, 1, 0};
  // The first update takes the height at the old x of 2, giving 2 / 4 = 0.5, and moves the player
  // to x = 1. The height there, 0.25, follows with the second update.
  player.nextX = 1;
  player.nextZ = 3;

  UpdateCharactersAndPicking();
  EXPECT_FLOAT_EQ(rod.position.y, 0.5f);
  EXPECT_FLOAT_EQ(rod.box.centre.y, 0.5f);
  EXPECT_FLOAT_EQ(water.position.y, -0.4f) << "water keeps its own level";
  EXPECT_FLOAT_EQ(player.position.x, 1);
  EXPECT_FLOAT_EQ(player.position.y, 0.5f) << "the height under where it stood";
  UpdateCharactersAndPicking();
  EXPECT_FLOAT_EQ(player.position.y, 0.25f);
}

TEST_F(FieldObjectsTest, QuestionMarksTurnRodsPulseAndTheCursorTurnsBack) {
  MapEntity& question = Place(0, kKindQuestionMark, 1, 1, 1);
  MapEntity& rod = Place(1, kKindRod, 1, 1, 1);
  rod.baseScale = {2, 4, 2};
  struct Step {
    int frames;  // run before the check
    float factor;
    int counterAfter;
  };
  // The factor comes from the counter before it is raised: frame 51 uses 50 and gives 1.125, so
  // scale.y is 4 * 1.125 = 4.5. Frame 101 uses 100, is back at 1 and sets the counter to 0, a
  // cycle of 101 frames. Scaling starts from baseScale, so errors do not add up.
  const Step steps[] = {{1, 1.0f, 1}, {50, 1.125f, 51}, {50, 1.0f, 0}, {1, 1.0f, 1}};
  int run = 0;
  for (const Step& step : steps) {
    for (int i = 0; i < step.frames; ++i) AnimateFieldObjects();
    run += step.frames;
    EXPECT_FLOAT_EQ(rod.scale.y, 4 * step.factor) << "after " << run << " frames";
    EXPECT_EQ(rod.animCounter, step.counterAfter) << "after " << run << " frames";
  }
  EXPECT_NEAR(question.yaw, 0.03f * static_cast<float>(run), 1e-4);
  EXPECT_NEAR(g_cursorObject.yaw, -0.05f * static_cast<float>(run), 1e-4);
}

TEST_F(FieldObjectsTest, SceneWorldListsCharactersObjectsThenTheCursorOutsideFishing) {
  Place(3, kKindNightFire, 1, 1, 1).drawKind = kDrawSmokeSource;
  Place(7, kKindQuestionMark, 1, 1, 1);
  for (uint8_t scene : {kSceneField, kSceneScenario, kSceneFishing}) {
    g_frameNo = scene;
    const SceneWorld world = CollectSceneWorld();
    EXPECT_EQ(world.terrain, &g_mapTerrain);
    std::vector<const FieldObject*> order;
    for (const DrawSource& source : world.objects) order.push_back(source.object);
    // Free slots are skipped and the used ones keep their slot order. No object is pointed at
    // here, so the cursor listed is g_cursorObject itself.
    std::vector<const FieldObject*> expected = {&g_characters[0], &g_mapEntities[3],
                                                &g_mapEntities[7]};
    if (scene != kSceneFishing) expected.push_back(&g_cursorObject);
    EXPECT_EQ(order, expected) << int{scene};
    EXPECT_EQ(world.objects[1].drawKind, kDrawSmokeSource);
  }
}

}  // namespace
}  // namespace pelmora
