/*
 * Runs the game's frame loop against the fixture's System() and Device() and checks what each
 * frame leaves behind: the presents and draws counted by the device, the messages shown and the
 * game's globals. A test picks its scene by setting g_frameNo, then calls RunFrame for one bare
 * frame, or RunLoopPass where queued window events and key presses have to be taken first. Tests
 * about time move it with AdvanceClocks and compare g_gameClock before and after. CountingOverlay
 * takes the place of a real overlay in the tests of the hold, so that they can count held frames
 * and see which keys reached it.
 */
#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/away_pause.h"
#include "app/fish_log_screen.h"
#include "app/game_menus.h"
#include "app/input.h"
#include "app/loading_scenes.h"
#include "core/game_clock.h"
#include "core/game_hold.h"
#include "core/input_state.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "field/day_clock.h"
#include "fishing/fishing.h"
#include "player_files/player_settings.h"
#include "reader/backlog_view.h"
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
    // Taken anew for each scene, because the device keeps counting over all three; the check is
    // one more present per frame.
    const int presents = Device().presents;
    EXPECT_TRUE(RunFrame());
    EXPECT_EQ(Device().presents, presents + 1);
    // None of the three scenes may move on by itself in this frame.
    EXPECT_EQ(g_frameNo, scene);
  }
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(FrameLoopTest, UnknownSceneNumberStopsTheLoopWithoutPresenting) {
  g_frameNo = 99;
  EXPECT_FALSE(RunFrame());
  EXPECT_EQ(Device().presents, 0);
  // ASSERT, since the next lines read Messages()[0].
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_EQ(System().Messages()[0].first, "ERROR");
  EXPECT_EQ(System().Messages()[0].second, "g_frameNoの値が問題です。");
}

// The fixture's data folder is empty, so the loading picture is missing.
TEST_F(FrameLoopTest, LoadingSetupFallsThroughIntoTheLoadingPictureInOneFrame) {
  g_frameNo = kSceneLoadingSetup;
  EXPECT_TRUE(RunFrame());
  // One RunFrame goes through two scene numbers: the setup hands over to the loading picture,
  // which in turn leaves kSceneInitialise for the next frame.
  EXPECT_EQ(g_frameNo, kSceneInitialise);
  ASSERT_FALSE(Device().draws.empty());
  // The two triangles of the picture are drawn even though the texture stayed null; a missing file
  // gives a message and does not stop the loading.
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
  // Four passes so far and one present: the pass after kMinimized draws nothing at all, unlike the
  // pass after kFocusLost, which presents a paused picture.
  EXPECT_EQ(Device().presents, 1);
  System().QueueEvent({WindowEventKind::kShown});
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_EQ(Device().presents, 2);
}

// Standing still for the player's absence, the game first draws one frame that
// says so, dimmed over the whole screen, then waits; each absence shows it anew.
TEST_F(FrameLoopTest, LosingTheFocusDrawsOnePausedPictureThenWaits) {
  g_frameNo = kSceneField;
  // Set directly in place of a kShown event, so that the first pass already runs a frame.
  g_active = 1;
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  for (int absence = 0; absence < 2; ++absence) {
    SCOPED_TRACE(absence);
    const int presents = Device().presents;
    System().QueueEvent({WindowEventKind::kFocusLost});
    // kInactive means that no game frame ran; the pass may still present, as the next check shows.
    EXPECT_EQ(RunLoopPass(), LoopPass::kInactive);
    EXPECT_EQ(Device().presents, presents + 1);
    ASSERT_FALSE(Device().draws.empty());
    // The dimming is the last draw, so it lies over whatever the pass drew before it. It has no
    // texture, which leaves the vertex colour to do the work.
    const auto& dim = Device().draws.back();
    EXPECT_EQ(dim.texture, nullptr);
    ScreenQuad quad;
    ASSERT_GE(dim.vertices.size(), sizeof quad);
    // The draw keeps its vertices as plain storage, so they are copied into a ScreenQuad to read
    // the corners; the size check above keeps the copy inside that storage.
    std::memcpy(&quad, dim.vertices.data(), sizeof quad);
    EXPECT_EQ(quad.corner[0].x, 0);
    EXPECT_EQ(quad.corner[2].x, 1024);
    EXPECT_EQ(quad.corner[2].y, 768);
    // The top byte of diffuse is alpha: 0xA0 is 160 of 255, so a good third of the picture below
    // still shows through.
    EXPECT_EQ(quad.corner[0].diffuse >> 24, 0xA0u) << "dimmed, not hidden";
    EXPECT_EQ(RunLoopPass(), LoopPass::kInactive);
    EXPECT_EQ(Device().presents, presents + 1) << "nothing more is drawn while away";
    // Coming back also arms the paused picture again; the second turn of the loop fails if it is
    // shown only once per run.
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
  // Five seconds pass on the system's clock, yet tickMs must equal the value noted when the log
  // opened.
  System().AdvanceClocks(5000);
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_EQ(g_gameClock.tickMs, held);
  // Still zero, so the field ran neither in the pass that opened the log nor in the one after it.
  EXPECT_EQ(g_lastPhaseChange, 0u) << "the field's day clock did not run";
  System().QueueEvent({WindowEventKind::kKeyDown, platform::Key::kEscape});
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_FALSE(FishLogOpen());
  // The field stamps g_lastPhaseChange with the tick when it runs, so equality shows that it ran
  // in the same pass that took Escape.
  EXPECT_EQ(g_lastPhaseChange, g_gameClock.tickMs) << "the field runs again";
}

TEST_F(FrameLoopTest, EscapeOpensTheGameMenuAndNeverEndsTheGame) {
  g_frameNo = kSceneField;
  System().PressKey(platform::Key::kEscape);
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  ASSERT_NE(GameMenus().Top(), nullptr);
  EXPECT_EQ(GameMenus().Top()->kind, ScreenKind::kMenu);
  EXPECT_TRUE(GameHeld());
  System().PressKey(platform::Key::kEscape);
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
  EXPECT_FALSE(GameMenus().IsOpen()) << "Escape closes it again";
  EXPECT_FALSE(GameHeld());
}

// 履歴 and 魚の手帳 give the menu's place to their screen, which keeps the
// game held; closing it goes back to the game.
TEST_F(FrameLoopTest, TheMenusHistoryAndFishLogOpenTheirScreens) {
  // Pairs a menu item with the query that tells whether its screen is open.
  struct Case {
    MenuAction item;
    bool (*open)();
  };
  for (const Case& c :
       {Case{MenuAction::kHistory, BacklogOpen}, {MenuAction::kFishLog, FishLogOpen}}) {
    SCOPED_TRACE(static_cast<int>(c.item));
    g_frameNo = kSceneScenario;
    System().PressKey(platform::Key::kEscape);
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    ASSERT_NE(GameMenus().Top(), nullptr);
    // The highlight starts on the first item, so an item at index 2 needs two presses of Down.
    // Asking for the index keeps the test independent of the menu's order.
    for (int i = 0; i < MenuItemIndex(*GameMenus().Top(), c.item); ++i)
      System().PressKey(platform::Key::kDown);
    System().PressKey(platform::Key::kEnter);
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    EXPECT_FALSE(GameMenus().IsOpen());
    EXPECT_TRUE(c.open());
    // The menu is gone but the hold is not: it has passed to the new screen without a frame of the
    // game in between.
    EXPECT_TRUE(GameHeld());
    System().PressKey(platform::Key::kEscape);
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    EXPECT_FALSE(c.open());
    EXPECT_FALSE(GameHeld()) << "back to the game, not to the menu";
  }
}

// The click that closes the fish log is its own: it turns no page.
TEST_F(FrameLoopTest, TheClickThatClosesTheFishLogReachesNothingElse) {
  // Without a mouse device leftDown stays 0 whatever the button does, and the checks below would
  // prove nothing.
  ASSERT_TRUE(CreateInput());
  g_frameNo = kSceneScenario;
  // A frame with the button up comes first, because a press counts only after the button was seen
  // up.
  RunFrame();
  OpenFishLog();
  RunFrame();
  System().SetLeftButton(true);
  RunFrame();
  EXPECT_FALSE(FishLogOpen());
  // The button is still down in this frame, with the log already closed; this is where the click
  // could leak into the page.
  RunFrame();
  EXPECT_EQ(g_input.leftDown, 0);
  EXPECT_EQ(g_scriptRunning, 0);
}

TEST_F(FrameLoopTest, F1ReloadsFromTheLoadingSceneOnlyWithTheDevelopersKeys) {
  // A player pressing F1 for help must not lose the stay.
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    g_developerKeys = developer;
    g_frameNo = kSceneField;
    System().PressKey(platform::Key::kF1);
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    // The number is still kSceneLoadingSetup after the pass, so the reload itself begins with the
    // next frame.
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
    // Cleared by hand so that the second key's check cannot pass on what the first key did.
    g_scriptRunning = 0;
    EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan);
    EXPECT_EQ(g_input.leftDown, 0) << "a key press is one click, not a held button";
  }
}

TEST_F(FrameLoopTest, ClockIsTakenOnceAtTheStartOfEveryFrame) {
  // Starts the seconds from the system's present time, so the 1500 ms below read as 1.5. The tick
  // has its own base, 10000000 in this fixture, and reads 10001500.
  g_secondsTimer.Init();
  g_frameNo = kSceneField;
  System().AdvanceClocks(1500);
  RunFrame();
  EXPECT_EQ(g_gameClock.tickMs, 10001500u);
  EXPECT_FLOAT_EQ(g_gameClock.seconds, 1.5f);
  EXPECT_EQ(g_sVars[kSysVarTickMs], 10001500);
  float published;
  // The script variable holds the float's bits, not its value turned into an integer: 1.5 is
  // stored as 0x3FC00000. Hence the memcpy instead of a cast.
  std::memcpy(&published, &g_sVars[kSysVarSeconds], sizeof published);
  EXPECT_FLOAT_EQ(published, 1.5f);
}

// An overlay that counts its frames and keeps the keys it is told to.
class CountingOverlay : public HeldOverlay {
 public:
  void RunHeldFrame() override { ++frames; }
  // True keeps the key from the game, false passes it on. Each key is recorded first, so kMinus
  // appears in `keys` although the game gets it too.
  bool HandleHeldKey(platform::Key key) override {
    keys.push_back(key);
    return key != platform::Key::kMinus;
  }
  std::string KeyHintLine() const override { return {}; }
  int frames = 0;
  std::vector<platform::Key> keys;
};

constexpr uint32_t kTenMinutesMs = 10 * 60 * 1000;

TEST_F(FrameLoopTest, AHeldGameRunsNoSceneAndItsClockStandsStill) {
  g_secondsTimer.Init();
  g_frameNo = kSceneFishing;
  g_fishing.subState = 0;
  g_fishing.hooked = 1;
  // Each held step below is ten minutes, so if the clock counted even one of them the deadline
  // would be long past.
  g_fishing.deadline = 2.0f;  // the bite comes two seconds in
  RunFrame();
  const uint32_t tickBefore = g_gameClock.tickMs;
  CountingOverlay overlay;
  HoldGame(overlay);
  for (int i = 0; i < 3; ++i) {
    System().AdvanceClocks(kTenMinutesMs);
    const int presents = Device().presents;
    EXPECT_TRUE(RunFrame());
    EXPECT_EQ(Device().presents, presents + 1) << "the held picture is drawn";
  }
  EXPECT_EQ(overlay.frames, 3);
  EXPECT_EQ(g_gameClock.tickMs, tickBefore);
  EXPECT_FLOAT_EQ(g_gameClock.seconds, 0.0f);
  EXPECT_EQ(g_fishing.subState, 0) << "the wait did not run out";
  ReleaseGame(overlay);
  System().AdvanceClocks(500);
  RunFrame();
  EXPECT_EQ(overlay.frames, 3);
  // Thirty minutes went by under the hold; only the 500 ms after ReleaseGame count, so the tick
  // grows by 500 and the seconds read 0.5.
  EXPECT_EQ(g_gameClock.tickMs, tickBefore + 500) << "the time held is left out";
  EXPECT_FLOAT_EQ(g_gameClock.seconds, 0.5f);
}

// The player's absence and an open overlay hold the clock separately, and it runs again only when
// both have ended. Both orders of ending are tried, since a single shared flag would be cleared by
// whichever ended first.
TEST_F(FrameLoopTest, ComingBackToTheWindowLeavesAHeldGameHeld) {
  g_secondsTimer.Init();
  g_frameNo = kSceneField;
  CountingOverlay overlay;
  NoteWindowFocus(false);
  HoldGame(overlay);
  NoteWindowFocus(true);
  EXPECT_TRUE(GameClockHeld());
  ReleaseGame(overlay);
  EXPECT_FALSE(GameClockHeld());
  // And the other way round: closing the overlay while away keeps the away hold.
  HoldGame(overlay);
  NoteWindowFocus(false);
  ReleaseGame(overlay);
  EXPECT_TRUE(GameClockHeld());
  NoteWindowFocus(true);
  EXPECT_FALSE(GameClockHeld());
}

TEST_F(FrameLoopTest, APressAnOverlayUsedIsUpForTheGameUntilReleased) {
  ASSERT_TRUE(CreateInput());
  g_frameNo = kSceneScenario;
  RunFrame();
  CountingOverlay overlay;
  HoldGame(overlay);
  System().SetLeftButton(true);
  RunFrame();
  // The high bit of the raw device state marks the button as down. The overlay can read it there
  // while leftDown is kept from the game.
  EXPECT_EQ(g_input.deviceMouse.rgbButtons[0] & 0x80, 0x80) << "the overlay sees the press";
  ReleaseGame(overlay);  // the press closed it
  // Two frames, because the button is held across both: the used press must stay ignored until the
  // release, not just for the frame after closing.
  for (int i = 0; i < 2; ++i) {
    RunFrame();
    EXPECT_EQ(g_input.leftDown, 0);
    EXPECT_EQ(g_scriptRunning, 0) << "closing the overlay turned no page";
  }
  System().SetLeftButton(false);
  // The release has to be seen by a frame of its own, or the next press would look like the old
  // one still held.
  RunFrame();
  System().SetLeftButton(true);
  RunFrame();
  EXPECT_EQ(g_input.leftDown, 1) << "the next press is the game's";
  EXPECT_EQ(g_scriptRunning, 1);
}

TEST_F(FrameLoopTest, AnOpenOverlayTakesTheKeysItUses) {
  ASSERT_TRUE(CreateInput());
  g_frameNo = kSceneScenario;
  CountingOverlay overlay;
  HoldGame(overlay);
  const int musicVolume = g_settings.musicVolume;
  for (const platform::Key key :
       {platform::Key::kEscape, platform::Key::kSpace, platform::Key::kMinus}) {
    System().PressKey(key);
  }
  EXPECT_EQ(RunLoopPass(), LoopPass::kFrameRan) << "Escape went to the overlay";
  EXPECT_EQ(overlay.keys.size(), 3u);
  EXPECT_LT(g_settings.musicVolume, musicVolume) << "a key the overlay leaves still works";
  ReleaseGame(overlay);
  // A Space that had been stored as a click during the hold would come out in this first frame
  // after it.
  RunFrame();
  EXPECT_EQ(g_input.leftDown, 0) << "Space went to the overlay, not to the page";
  EXPECT_EQ(g_scriptRunning, 0);
}

}  // namespace
}  // namespace pelmora
