/*
 * Checks how mouse state becomes game input: ReadMouse fetches the device's state and DecodeInput
 * turns it into g_input, a page turn and a cursor position. The scene number decides which cursor
 * moves, the flat sprite in the scenario or the object on the ground elsewhere.
 */
#include "app/input.h"

#include <gtest/gtest.h>

#include "core/d3dx_math.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/services.h"
#include "field/field_scene.h"
#include "scenario/scenario_scene.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

class InputTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    CreateInput();
    g_screenRect = {0, 0, kScreenWidth, kScreenHeight};
  }

  // One frame's worth of input, in the order the decoding needs: button, read, decode.
  void Frame(bool leftDown) {
    System().SetLeftButton(leftDown);
    ReadMouse();
    DecodeInput();
  }
};

// A held button is one press; only a release arms the next one.
TEST_F(InputTest, PressIsRecognisedOnceInTheFirstFrameItIsSeenDown) {
  struct Step {
    bool down;
    bool pressTaken;
  };
  const Step steps[] = {{true, false},  // down before any up frame: not armed yet
                        {false, false}, {true, true},   {true, false},
                        {true, false},  {false, false}, {true, true}};
  g_frameNo = kSceneScenario;
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(i++);
    // Reset at each step, so a 1 can only come from this step's press.
    g_scriptRunning = 0;
    Frame(step.down);
    EXPECT_EQ(g_scriptRunning, step.pressTaken ? 1 : 0);
    EXPECT_EQ(g_input.leftDown, step.down ? 1 : 0);
  }
}

TEST_F(InputTest, ScenarioSceneMovesTheCursorSpriteInsideTheScreen) {
  g_frameNo = kSceneScenario;
  System().SetPointer(1000, -30);
  Frame(false);
  EXPECT_EQ(g_input.pointerX, 1000);
  EXPECT_EQ(g_input.pointerY, -30);
  // The sprite is kept on the screen, 1000 becoming 992 and -30 becoming 0, while g_input keeps
  // the raw pointer.
  EXPECT_FLOAT_EQ(g_cursorSprite.corner[0].x, 992);
  EXPECT_FLOAT_EQ(g_cursorSprite.corner[0].y, 0);
}

TEST_F(InputTest, OtherScenesPlaceTheCursorObjectOnTheGroundUnderThePointer) {
  g_frameNo = kSceneField;
  platform::Device().SetTransform(platform::TransformKind::kView,
                                  MatrixLookAtLH({0, 30, -30}, {6, 0, 8}, {0, 1, 0}));
  platform::Device().SetTransform(platform::TransformKind::kProjection,
                                  MatrixPerspectiveFovLH(0.2617994f, 4.0f / 3.0f, 1, 200));
  g_cursorObject.position.y = 7;
  // The middle of the screen looks along the view axis, which meets the ground at the look-at
  // point (6, 0, 8). The object's own height, 7, is left alone.
  System().SetPointer(512, 384);
  Frame(false);
  EXPECT_NEAR(g_cursorObject.position.x, 6, 1e-2);
  EXPECT_NEAR(g_cursorObject.position.z, 8, 1e-2);
  EXPECT_FLOAT_EQ(g_cursorObject.position.y, 7);
}

TEST_F(InputTest, WithoutAMouseDeviceTheStateStaysAtRest) {
  ReleaseInput();
  System().SetLeftButton(true);
  ReadMouse();
  DecodeInput();
  EXPECT_EQ(g_input.leftDown, 0);
}

}  // namespace
}  // namespace pelmora
