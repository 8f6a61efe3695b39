/*
 * Builds the menu screens directly, without an overlay or a host, and checks their lines, the
 * values shown beside them, and how highlight and pointer find a line. Which lines a screen gets
 * depends on the global g_menuPlatform at the moment it is built, so the first test sets it around
 * each build. Shown texts are compared byte for byte in Shift_JIS, the encoding the screens hold
 * them in.
 */
#include "menus/menu_screens.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

// Reduces a screen to its actions in order, so one comparison catches a missing line, an extra one
// and a wrong order.
std::vector<MenuAction> Actions(const MenuScreen& screen) {
  std::vector<MenuAction> actions;
  for (const MenuItem& item : screen.items) actions.push_back(item.action);
  return actions;
}

using A = MenuAction;

TEST(MenuScreensTest, EachScreenHasItsLinesOnTheDesktopAndInThePage) {
  const SaveSummary save{3, 2};
  struct Case {
    const char* name;
    MenuScreen screen;
    std::vector<MenuAction> expected;
  };
  // The screens are built after the platform is chosen, as in the game.
  const auto build = [](MenuPlatform platform, auto make) {
    // The platform must be set before make() runs and is put back to its default afterwards, so
    // that neither the next row nor a later test builds its screen with this one's choice.
    g_menuPlatform = platform;
    MenuScreen screen = make();
    g_menuPlatform = {};
    return screen;
  };
  // Both flags are on for the desktop and off for the page. In the rows below that costs the page
  // the Quit line of the title and game menu and the Fullscreen line of the settings.
  const MenuPlatform desktop{true, true}, page{false, false};
  const Case cases[] = {
      {"title without a save",
       build(desktop, [] { return TitleScreen(std::nullopt); }),
       {A::kNewGame, A::kSettings, A::kQuit}},
      {"title with a save",
       build(desktop, [&] { return TitleScreen(save); }),
       {A::kContinue, A::kNewGame, A::kSettings, A::kQuit}},
      {"title in the page",
       build(page, [&] { return TitleScreen(save); }),
       {A::kContinue, A::kNewGame, A::kSettings}},
      {"game menu",
       build(desktop, [] { return GameMenuScreen(); }),
       {A::kResume, A::kSettings, A::kHistory, A::kFishLog, A::kToTitle, A::kQuit}},
      {"game menu in the page",
       build(page, [] { return GameMenuScreen(); }),
       {A::kResume, A::kSettings, A::kHistory, A::kFishLog, A::kToTitle}},
      {"settings",
       build(desktop, [] { return SettingsScreen({}); }),
       {A::kMusicVolume, A::kEffectVolume, A::kMute, A::kPauseWhenAway, A::kFullscreen,
        A::kTextSpeed, A::kAutoSpeed, A::kSkipUnread, A::kBack}},
      {"settings in the page",
       build(page, [] { return SettingsScreen({}); }),
       {A::kMusicVolume, A::kEffectVolume, A::kMute, A::kPauseWhenAway, A::kTextSpeed,
        A::kAutoSpeed, A::kSkipUnread, A::kBack}},
      {"confirmation", build(desktop, [] { return ConfirmScreen("?"); }), {A::kYes, A::kNo}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Actions(c.screen), c.expected);
  }
}

TEST(MenuScreensTest, TheTitleNamesTheSavesDayAndPhase) {
  const MenuScreen title = TitleScreen(SaveSummary{3, 2});
  // "3日目・夕方" in Shift_JIS.
  EXPECT_EQ(title.items[0].value,
            "3\x93\xFA\x96\xDA\x81"
            "E\x97[\x95\xFB");
  // The literal is split because a hex escape takes in each hex digit that follows: joined up,
  // \x81 and the letter E would be read as one number.
  EXPECT_EQ(DayAndPhaseText({12, 0}),
            "12\x93\xFA\x96\xDA\x81"
            "E\x92\xA9");
  // Phase 9 has no name, so the text ends after the day and the dot.
  EXPECT_EQ(DayAndPhaseText({1, 9}),
            "1\x93\xFA\x96\xDA\x81"
            "E")
      << "an unknown phase is left out";
}

TEST(MenuScreensTest, AVolumeShowsOneFilledSquareForEachTenPercent) {
  const std::string filled = "\x81\xA1", empty = "\x81\xA0";
  std::string seventy = "\x81|";
  // 70 percent fills squares 0 to 6 and leaves 7 to 9 empty, between the minus and the plus sign.
  for (int i = 0; i < 10; ++i) seventy += i < 7 ? filled : empty;
  seventy += "\x81{ 70";
  EXPECT_EQ(VolumeLevelText(70), seventy);
  EXPECT_EQ(SettingsScreen({70, 0, false, true, false}).items[0].value, seventy);
}

TEST(MenuScreensTest, TheReadersSettingsShowTheirLevels) {
  const std::string filled = "\x81\xA1", empty = "\x81\xA0";
  SettingsView settings;
  settings.textSpeed = 3;
  settings.autoSpeed = 0;
  settings.skipUnread = true;
  const MenuScreen screen = SettingsScreen(settings);
  const auto value = [&](MenuAction action) {
    // The action must be on the screen: the -1 for a missing line would turn into a huge index in
    // the cast.
    return screen.items[static_cast<size_t>(MenuItemIndex(screen, action))].value;
  };
  // The highest text speed shows as a word, not as a row of squares.
  EXPECT_EQ(value(MenuAction::kTextSpeed), "\x8F\x75\x8A\xD4") << "瞬間";
  EXPECT_EQ(value(MenuAction::kAutoSpeed),
            "\x81|" + filled + empty + empty + empty + empty + "\x81{")
      << "the slowest auto speed fills one square of five";
  EXPECT_EQ(value(MenuAction::kSkipUnread), "\x93\xFC") << "入";
  EXPECT_EQ(LevelOf(MenuAction::kTextSpeed, settings).highest, 3);
  EXPECT_EQ(LevelOf(MenuAction::kAutoSpeed, settings).highest, 4);
  EXPECT_EQ(LevelOf(MenuAction::kMusicVolume, settings).step, 10);
  EXPECT_EQ(LevelOf(MenuAction::kSkipUnread, settings).highest, 0) << "a switch has no levels";
}

TEST(MenuScreensTest, TheHighlightGoesRoundAndThePointersTipPicksTheLine) {
  MenuScreen menu = GameMenuScreen();
  const int last = static_cast<int>(menu.items.size()) - 1;
  MoveMenuHighlight(menu, -1);
  EXPECT_EQ(menu.highlight, last);
  MoveMenuHighlight(menu, 2);
  EXPECT_EQ(menu.highlight, 1);
  const IntRect second = MenuItemRect(menu, 1);
  EXPECT_EQ(MenuItemAt(menu, second.left, second.top), 1) << "a tip on the edge is inside";
  // The right and bottom edges belong to the line as well, unlike in a half-open rectangle.
  EXPECT_EQ(MenuItemAt(menu, second.right, second.bottom), 1);
  EXPECT_EQ(MenuItemAt(menu, second.left - 1, second.top + 5), -1);
  // One pixel below the last line there is nothing to pick, even in a column where the lines are.
  EXPECT_EQ(MenuItemAt(menu, 512, MenuItemRect(menu, last).bottom + 1), -1);
  // Lines do not overlap, so every line is reachable.
  for (int i = 0; i <= last; ++i) {
    const IntRect r = MenuItemRect(menu, i);
    EXPECT_EQ(MenuItemAt(menu, (r.left + r.right) / 2, (r.top + r.bottom) / 2), i);
  }
}

}  // namespace
}  // namespace pelmora
