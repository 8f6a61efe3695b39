#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/fish_log_screen.h"
#include "app/input.h"
#include "app/loading_scenes.h"
#include "core/game_clock.h"
#include "core/input_state.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "field/day_clock.h"
#include "fishing/fishing.h"
#include "render/screen_quad.h"
#include "scenario/scenario_scene.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using platform::WindowEvent;
using platform::WindowEventKind;

class FrameLoopTest : public testing::GameFixture {};

TEST_F(FrameLoopTest, EachKnownSceneRunsAndPresents) {
  g_fishing.deadline = 1e9f;  // a cast still waiting for its bite
  const uint8_t scenes[] = {kSceneScenario, kSceneField, kSceneFishing};
  for (const uint8_t scene : scenes) {
    SCOPED_TRACE(static_cast<int>(scene));
    g_frameNo = scene;
    const int presents = Device().presents;
    EXPECT_TRUE(RunFrame());
    EXPECT_EQ(Device().presents, presents + 1);
    EXPECT_EQ(g_frameNo, scene);
  }
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(FrameLoopTest, UnknownSceneNumberStopsTheLoopWithoutPresenting) {
  g_frameNo = 99;
  EXPECT_FALSE(RunFrame());
  EXPECT_EQ(Device().presents, 0);
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_EQ(System().Messages()[0].first, "ERROR");
  EXPECT_EQ(System().Messages()[0].second, "g_frameNoの値が問題です。");
}

// The fixture's data folder is empty, so the loading picture is missing.
TEST_F(FrameLoopTest, LoadingSetupFallsThroughIntoTheLoadingPictureInOneFrame) {
  g_frameNo = kSceneLoadingSetup;
  EXPECT_TRUE(RunFrame());
  EXPECT_EQ(g_frameNo, kSceneInitialise);
  ASSERT_FALSE(Device().draws.empty());
  EXPECT_EQ(Device().draws.back().primitiveCount, 2);
  ASSERT_FALSE(System().Messages().empty());
  EXPECT_EQ(System().Messages()[0].second, "NowLoading.bmp の読み込み失敗");
  EXPECT_EQ(g_pNowLoadingTexture, nullptr);
}

TEST_F(FrameLoopTest, FramesRunOnlyWhileTheWindowIsActive) {
  g_frameNo = kSceneField;
  g_active = 0;
  EXPECT_EQ(RunLoopPass(), LoopPass::kInactive);
  // The window shows itself as it is created.
  System().QueueEvent({WindowEventKind::kShown});
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  System().QueueEvent({WindowEventKind::kMinimized});
  EXPECT_EQ(RunLoopPass(), LoopPass::kInactive);
  EXPECT_EQ(Device().presents, 1);
  System().QueueEvent({WindowEventKind::kShown});
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_EQ(Device().presents, 2);
}

// Standing still for the player's absence, the game first draws one frame that
// says so, dimmed over the whole screen, then waits; each absence shows it anew.
TEST_F(FrameLoopTest, LosingTheFocusDrawsOnePausedPictureThenWaits) {
  g_frameNo = kSceneField;
  g_active = 1;
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  for (int absence = 0; absence < 2; ++absence) {
    SCOPED_TRACE(absence);
    const int presents = Device().presents;
    System().QueueEvent({WindowEventKind::kFocusLost});
    EXPECT_EQ(RunLoopPass(), LoopPass::kInactive);
    EXPECT_EQ(Device().presents, presents + 1);
    ASSERT_FALSE(Device().draws.empty());
    const auto& dim = Device().draws.back();
    EXPECT_EQ(dim.texture, nullptr);
    ScreenQuad quad;
    ASSERT_GE(dim.vertices.size(), sizeof quad);
    std::memcpy(&quad, dim.vertices.data(), sizeof quad);
    EXPECT_EQ(quad.corner[0].x, 0);
    EXPECT_EQ(quad.corner[2].x, 1024);
    EXPECT_EQ(quad.corner[2].y, 768);
    EXPECT_EQ(quad.corner[0].diffuse >> 24, 0xA0u) << "dimmed, not hidden";
    EXPECT_EQ(RunLoopPass(), LoopPass::kInactive);
    EXPECT_EQ(Device().presents, presents + 1) << "nothing more is drawn while away";
    System().QueueEvent({WindowEventKind::kFocusGained});
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  }
}

// L opens the fish log in the field only; while it is open the clock stands
// still and no scene runs; Escape closes the log, not the window.
TEST_F(FrameLoopTest, TheFishLogHoldsTheGameUntilEscapeClosesIt) {
  g_frameNo = kSceneScenario;
  g_active = 1;
  System().QueueEvent({WindowEventKind::kKeyDown, platform::Key::kL});
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_FALSE(FishLogOpen()) << "not over a passage";
  g_frameNo = kSceneField;
  System().QueueEvent({WindowEventKind::kKeyDown, platform::Key::kL});
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  ASSERT_TRUE(FishLogOpen());
  const uint32_t held = g_gameClock.tickMs;
  System().AdvanceClocks(5000);
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_EQ(g_gameClock.tickMs, held);
  EXPECT_EQ(g_lastPhaseChange, 0u) << "the field's day clock did not run";
  System().QueueEvent({WindowEventKind::kKeyDown, platform::Key::kEscape});
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_FALSE(FishLogOpen());
  EXPECT_EQ(g_lastPhaseChange, g_gameClock.tickMs) << "the field runs again";
}

TEST_F(FrameLoopTest, EscapeClosesTheWindowAndEndsTheLoop) {
  g_frameNo = kSceneField;
  System().PressKey(platform::Key::kEscape);
  EXPECT_EQ(RunLoopPass(), LoopPass::kQuit);
  EXPECT_EQ(Device().presents, 0);
}

TEST_F(FrameLoopTest, F1ReloadsFromTheLoadingSceneOnlyWithTheDevelopersKeys) {
  // A player pressing F1 for help must not lose the stay.
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    g_developerKeys = developer;
    g_frameNo = kSceneField;
    System().PressKey(platform::Key::kF1);
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    EXPECT_EQ(g_frameNo, developer ? kSceneLoadingSetup : kSceneField);
  }
}

TEST_F(FrameLoopTest, SpaceAndEnterPressTheLeftButtonForOneFrame) {
  ASSERT_TRUE(CreateInput());
  for (const platform::Key key : {platform::Key::kSpace, platform::Key::kEnter}) {
    SCOPED_TRACE(static_cast<int>(key));
    g_frameNo = kSceneField;
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    EXPECT_EQ(g_input.leftDown, 0);
    System().PressKey(key);
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    EXPECT_EQ(g_input.leftDown, 1);
    EXPECT_EQ(g_scriptRunning, 1) << "the press turns the page";
    g_scriptRunning = 0;
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    EXPECT_EQ(g_input.leftDown, 0) << "a key press is one click, not a held button";
  }
}

TEST_F(FrameLoopTest, ClockIsTakenOnceAtTheStartOfEveryFrame) {
  g_secondsTimer.Init();
  g_frameNo = kSceneField;
  System().AdvanceClocks(1500);
  RunFrame();
  EXPECT_EQ(g_gameClock.tickMs, 10001500u);
  EXPECT_FLOAT_EQ(g_gameClock.seconds, 1.5f);
  EXPECT_EQ(g_sVars[kSysVarTickMs], 10001500);
  float published;
  std::memcpy(&published, &g_sVars[kSysVarSeconds], sizeof published);
  EXPECT_FLOAT_EQ(published, 1.5f);
}

}  // namespace
}  // namespace pelmora
