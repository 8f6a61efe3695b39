// The real window played with a pad: the game's SDL window and message loop,
// and a virtual pad that SDL reports, maps and reads as a pad on a cable. Run
// under an X server (window_pad.sh) on the built game data.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/fish_log_screen.h"
#include "app/frame_loop.h"
#include "app/game_main.h"
#include "app/game_menus.h"
#include "app/game_session.h"
#include "app/notice_line.h"
#include "app/pad_input.h"
#include "core/game_clock.h"
#include "core/game_hold.h"
#include "core/quit_request.h"
#include "core/scene_numbers.h"
#include "field/field_scene.h"
#include "fishing/fishing.h"
#include "platform/audio/null_audio_mixer.h"
#include "platform/pad/virtual_pad.h"
#include "platform/sdl/sdl_system.h"
#include "reader/backlog_view.h"

namespace pelmora {
namespace {

using platform::PadAxis;
using platform::PadButton;

class WindowPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("pelmora-window-pad-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Loop passes as the game's message loop runs them, until the scene or `limit` passes.
  bool RunUntil(uint8_t scene, int limit = 3000) {
    for (int i = 0; i < limit && !g_quitPosted; ++i) {
      if (g_frameNo == scene) return true;
      RunLoopPass();
    }
    return g_frameNo == scene;
  }
  void RunPasses(int count) {
    for (int i = 0; i < count && !g_quitPosted; ++i) RunLoopPass();
  }
  void Tap(PadButton button) {
    ASSERT_TRUE(pad_.SetButton(button, true));
    RunPasses(2);
    ASSERT_TRUE(pad_.SetButton(button, false));
    RunPasses(2);
  }

  std::filesystem::path folder_;
  platform::VirtualPad pad_;
};

TEST_F(WindowPadTest, TheDpadAndAOpenAQuestionMarkTheStickReelsAndBLeavesByTheMenu) {
  platform::SdlSystem system;
  platform::NullAudioMixer audio;
  const GameSession session(
      {{&system, nullptr, &audio}, PELMORA_GAME_DATA, {folder_, folder_, true}});
  ASSERT_TRUE(StartUp());
  ASSERT_TRUE(RunUntil(kSceneField));
  EXPECT_FALSE(PadConnected());

  ASSERT_TRUE(pad_.Connect()) << SDL_GetError();
  RunPasses(2);
  EXPECT_TRUE(PadConnected());
  EXPECT_FALSE(CurrentNotice().empty());

  // From the top-left corner the d-pad's first jump lands on the leftmost
  // object a click opens: in the field's first picture, a question mark.
  SDL_WarpMouseInWindow(nullptr, 0, 0);
  RunPasses(2);
  Tap(PadButton::kDpadRight);
  RunPasses(3);
  ASSERT_NE(g_pointedEntity, nullptr);
  EXPECT_EQ(g_pointedEntity->kind, kKindQuestionMark);
  Tap(PadButton::kA);
  EXPECT_TRUE(RunUntil(kSceneScenario, 10));

  // A cast that bites at once; then strokes quicker than the frames, each
  // taken from SDL before the next frame.
  StartFishing();
  g_fishing.hooked = 1;
  g_fishing.deadline = g_gameClock.seconds;
  for (int i = 0; i < 100 && g_fishing.subState != 1; ++i) RunLoopPass();
  ASSERT_EQ(g_fishing.subState, 1);
  EXPECT_EQ(pad_.Rumbles(), 1) << "the bite";
  for (const int y : {-30000, 30000, -30000, 30000, -30000, 30000}) {
    ASSERT_TRUE(pad_.SetAxis(PadAxis::kLeftY, y));
    SDL_PumpEvents();
  }
  RunPasses(1);
  EXPECT_EQ(g_fishing.reelCount, 6);
  g_fishing.deadline = g_gameClock.seconds;
  EXPECT_TRUE(RunUntil(kSceneScenario, 100));
  EXPECT_EQ(pad_.Rumbles(), 2) << "the catch";

  // The d-pad reaches the history and the fish log on the game menu; B closes
  // them, back to the game.
  for (const MenuAction item : {MenuAction::kHistory, MenuAction::kFishLog}) {
    SCOPED_TRACE(static_cast<int>(item));
    Tap(PadButton::kB);
    ASSERT_NE(GameMenus().Top(), nullptr);
    for (int i = MenuItemIndex(*GameMenus().Top(), item); i > 0; --i) Tap(PadButton::kDpadDown);
    Tap(PadButton::kA);
    EXPECT_TRUE(item == MenuAction::kHistory ? BacklogOpen() : FishLogOpen());
    EXPECT_TRUE(GameHeld());
    Tap(PadButton::kB);
    EXPECT_FALSE(GameHeld());
  }

  // B is Escape: it opens the game menu, whose 終了 is round the top for the
  // d-pad and chosen with A; in a passage it asks first, and はい is above いいえ.
  Tap(PadButton::kB);
  EXPECT_TRUE(GameHeld());
  for (const PadButton button :
       {PadButton::kDpadUp, PadButton::kA, PadButton::kDpadUp, PadButton::kA}) {
    Tap(button);
  }
  EXPECT_TRUE(g_quitPosted);
  ASSERT_TRUE(pad_.Disconnect());
  ShutDown();
}

}  // namespace
}  // namespace pelmora
