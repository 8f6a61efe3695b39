/*
 * Drives the menu overlay by clicks, keys and pointer moves, and checks the screen on top, whether
 * the game is held, and what reached the host. The overlay calls a recording host, which logs
 * requests and changes a few settings itself, so a test can follow an input through to the setting
 * it turns. Tests that go through several cases clear the host's log between them, since it only
 * grows.
 */
#include "menus/menu_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_hold.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using A = MenuAction;

// Records what the menus ask for and keeps the settings they change.
class RecordingHost final : public MenuHost {
 public:
  SettingsView CurrentSettings() override { return settings; }
  // Logs each change, but carries out only the two that tests read back. Music moves by 10 a step
  // without a limit here, so the steps the overlay asks for must themselves stay in range. The
  // reader's speeds keep the values a test gave them.
  void ChangeSetting(MenuAction setting, int steps) override {
    changes.emplace_back(setting, steps);
    if (setting == A::kMusicVolume) settings.musicVolume += 10 * steps;
    if (setting == A::kMute) settings.muted = !settings.muted;
  }
  void ContinueSavedGame() override { calls.push_back("continue"); }
  void StartNewGame() override { calls.push_back("new game"); }
  void QuitGame() override { calls.push_back("quit"); }
  void GoToTitle() override { calls.push_back("title"); }
  void OpenHistory() override { calls.push_back("history"); }
  void OpenFishLog() override { calls.push_back("fish log"); }
  bool AwayFromField() override { return away; }

  SettingsView settings;
  bool away = false;
  std::vector<std::pair<MenuAction, int>> changes;
  std::vector<std::string> calls;
};

class MenuOverlayTest : public testing::GameFixture {
 protected:
  void TearDown() override {
    // Some tests end with a menu still open, which holds the game. Closing it first lets the hold
    // go before the base fixture takes down its own part.
    menus_.Close();
    GameFixture::TearDown();
  }

  // Chooses the first line doing `action` by clicking in its middle.
  void Click(A action) {
    const MenuScreen* top = menus_.Top();
    ASSERT_NE(top, nullptr);
    const int index = MenuItemIndex(*top, action);
    // MenuItemIndex gives -1 when no line does the action. A failed ASSERT here leaves only Click,
    // and the calling test goes on.
    ASSERT_GE(index, 0);
    const IntRect r = MenuItemRect(*top, index);
    menus_.ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  // Needs an open menu, as Top() is null without one.
  ScreenKind Screen() const { return menus_.Top()->kind; }

  RecordingHost host_;
  // Declared after host_, because it is built with a reference to it: members are built in this
  // order and destroyed in reverse, so the host outlives the overlay.
  MenuOverlay menus_{host_};
};

TEST_F(MenuOverlayTest, TheGameMenuHoldsTheGameUntilItCloses) {
  menus_.OpenGameMenu();
  EXPECT_TRUE(GameHeld());
  Click(A::kSettings);
  EXPECT_EQ(Screen(), ScreenKind::kSettings);
  menus_.Back();
  EXPECT_EQ(Screen(), ScreenKind::kMenu) << "Escape leaves the settings for the menu";
  menus_.Back();
  EXPECT_FALSE(menus_.IsOpen());
  EXPECT_FALSE(GameHeld());
  // The second round leaves by the Resume line instead of Back. Neither way is the host's
  // business, so its log must still be empty at the end.
  menus_.OpenGameMenu();
  Click(A::kResume);
  EXPECT_FALSE(GameHeld());
  EXPECT_TRUE(host_.calls.empty());
}

// The history and the fish log replace the menu: closing them goes back to the game.
TEST_F(MenuOverlayTest, HistoryAndFishLogCloseTheMenuForTheirScreens) {
  for (const auto& [item, call] : {std::pair{A::kHistory, "history"}, {A::kFishLog, "fish log"}}) {
    SCOPED_TRACE(call);
    host_.calls.clear();
    menus_.OpenGameMenu();
    Click(item);
    EXPECT_EQ(host_.calls, std::vector<std::string>{call});
    EXPECT_FALSE(menus_.IsOpen());
  }
}

TEST_F(MenuOverlayTest, QuitAndToTitleAskFirstOnlyAwayFromTheField) {
  struct Case {
    A item;
    bool away;
    bool yes;
    std::vector<std::string> calls;
    bool stillOpen;
  };
  // Quit leaves the menu open and the game held, while going to the title closes it. In the last
  // row the answer is no: the host hears nothing and the menu is still there.
  const Case cases[] = {
      {A::kQuit, false, false, {"quit"}, true}, {A::kToTitle, false, false, {"title"}, false},
      {A::kQuit, true, true, {"quit"}, true},   {A::kToTitle, true, true, {"title"}, false},
      {A::kQuit, true, false, {}, true},
  };
  for (const Case& c : cases) {
    // Packs the row into one number for the failure message: the last digit is 0 in the field, 3
    // for away with yes and 2 for away with no.
    SCOPED_TRACE(static_cast<int>(c.item) * 10 + c.away * 2 + c.yes);
    host_.calls.clear();
    host_.away = c.away;
    menus_.OpenGameMenu();
    Click(c.item);
    if (c.away) {
      ASSERT_EQ(Screen(), ScreenKind::kConfirm);
      // "フィールドに戻ったところから再開します。"
      EXPECT_EQ(menus_.Top()->heading.substr(0, 6),
                "\x83t\x83"
                "B\x81[");
      EXPECT_EQ(menus_.Top()->highlight, 1) << "いいえ first";
      Click(c.yes ? A::kYes : A::kNo);
    }
    EXPECT_EQ(host_.calls, c.calls);
    EXPECT_EQ(menus_.IsOpen(), c.stillOpen);
    EXPECT_EQ(GameHeld(), c.stillOpen);
    // The quit rows leave the menu open, so it is closed here for the next row to start from
    // nothing.
    menus_.Close();
  }
}

TEST_F(MenuOverlayTest, TheTitleGoesOnStartsAfreshOrAsksFirst) {
  // Without a save はじめから starts at once.
  menus_.OpenTitle(std::nullopt);
  EXPECT_EQ(MenuItemIndex(*menus_.Top(), A::kContinue), -1);
  menus_.Back();
  EXPECT_EQ(Screen(), ScreenKind::kTitle) << "Escape does not leave the title";
  Click(A::kNewGame);
  EXPECT_FALSE(menus_.IsOpen());
  EXPECT_EQ(host_.calls, std::vector<std::string>{"new game"});

  host_.calls.clear();
  menus_.OpenTitle(SaveSummary{3, 2});
  Click(A::kNewGame);
  ASSERT_EQ(Screen(), ScreenKind::kConfirm);
  Click(A::kNo);
  EXPECT_EQ(Screen(), ScreenKind::kTitle);
  Click(A::kNewGame);
  Click(A::kYes);
  // Exactly one entry shows that neither the first click on はじめから nor the no after it started a
  // game.
  EXPECT_EQ(host_.calls, std::vector<std::string>{"new game"});

  host_.calls.clear();
  menus_.OpenTitle(SaveSummary{3, 2});
  EXPECT_EQ(menus_.Top()->highlight, 0) << "つづきから is where Enter goes";
  menus_.HandleHeldKey(platform::Key::kEnter);
  EXPECT_EQ(host_.calls, std::vector<std::string>{"continue"});
  EXPECT_FALSE(GameHeld());
}

TEST_F(MenuOverlayTest, TheArrowKeysMoveTheHighlightAndTurnTheSettings) {
  menus_.OpenTitle(std::nullopt);
  menus_.HandleHeldKey(platform::Key::kDown);  // 設定
  menus_.HandleHeldKey(platform::Key::kSpace);
  ASSERT_EQ(Screen(), ScreenKind::kSettings);
  // Right takes 90 to 100 with one step. Enter at 100 asks for ten steps down, 100 + 10 * -10 = 0,
  // which is why -10 is expected below. The value is set after the screen was opened, so the
  // overlay has to work from the host's settings and not from those it opened with.
  host_.settings.musicVolume = 90;
  menus_.HandleHeldKey(platform::Key::kRight);
  menus_.HandleHeldKey(platform::Key::kEnter);  // past the loudest: round to silence
  menus_.HandleHeldKey(platform::Key::kDown);
  menus_.HandleHeldKey(platform::Key::kDown);
  menus_.HandleHeldKey(platform::Key::kLeft);  // 消音 turns over
  const std::vector<std::pair<A, int>> expected = {
      {A::kMusicVolume, 1}, {A::kMusicVolume, -10}, {A::kMute, -1}};
  EXPECT_EQ(host_.changes, expected);
  EXPECT_EQ(menus_.Top()->highlight, 2) << "the screen keeps its highlight as it shows the change";
  // False tells the caller that the menu made no use of the key.
  EXPECT_FALSE(menus_.HandleHeldKey(platform::Key::kMinus)) << "the volume keys stay the game's";
}

TEST_F(MenuOverlayTest, EnterOnTheReadersSpeedsGoesUpAndRoundToTheSlowest) {
  menus_.OpenGameMenu();
  Click(A::kSettings);
  host_.settings.textSpeed = 2;
  host_.settings.autoSpeed = 4;
  for (const A setting : {A::kTextSpeed, A::kAutoSpeed, A::kSkipUnread}) {
    // Walks down until the line is highlighted, going by its action and not by a fixed count, so
    // new lines in between do no harm. The setting must be on the screen, or the loop would not
    // end.
    while (menus_.Top()->highlight != MenuItemIndex(*menus_.Top(), setting)) {
      menus_.HandleHeldKey(platform::Key::kDown);
    }
    menus_.HandleHeldKey(platform::Key::kEnter);
  }
  // Text speed 2 is below its highest level 3 and goes up one. Auto speed 4 is the highest, so
  // four steps down bring it to 0. The switch has no levels and gets a plain step.
  const std::vector<std::pair<A, int>> expected = {
      {A::kTextSpeed, 1}, {A::kAutoSpeed, -4}, {A::kSkipUnread, 1}};
  EXPECT_EQ(host_.changes, expected);
}

TEST_F(MenuOverlayTest, AClickOnAVolumesLeftHalfTurnsItDownAndTheRightHalfUp) {
  menus_.OpenGameMenu();
  Click(A::kSettings);
  const IntRect music = MenuItemRect(*menus_.Top(), 0);
  menus_.ClickAt(music.left + 10, music.top + 10);
  menus_.ClickAt(music.right - 10, music.top + 10);
  menus_.ClickAt(music.right + 10, music.top + 10);  // beside the line: nothing
  const std::vector<std::pair<A, int>> expected = {{A::kMusicVolume, -1}, {A::kMusicVolume, 1}};
  EXPECT_EQ(host_.changes, expected);
  // One step down and one up cancel out, so the line must show the level the host started with.
  EXPECT_EQ(menus_.Top()->items[0].value, VolumeLevelText(100));
}

TEST_F(MenuOverlayTest, ThePointerHighlightsTheLineUnderItsTip) {
  menus_.OpenGameMenu();
  const IntRect third = MenuItemRect(*menus_.Top(), 2);
  // One pixel inside the bottom left corner, so the test also covers a tip that barely touches the
  // line.
  menus_.PointAt(third.left + 1, third.bottom - 1);
  EXPECT_EQ(menus_.Top()->highlight, 2);
  menus_.PointAt(0, 0);
  EXPECT_EQ(menus_.Top()->highlight, 2) << "off every line the highlight stays";
}

}  // namespace
}  // namespace pelmora
