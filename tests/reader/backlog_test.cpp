/*
 * Plays short scripts through the page stepping and checks what the history keeps of them, how it
 * scrolls and closes, and how it is written as text. Read steps a passage frame by frame and hands
 * each frame's page to KeepShownPage with a day and phase, and BacklogPages then gives the pages
 * kept. The history is global, so a test fills it first and then opens it, saves it or compares
 * it. The text form is tested both inside a whole save and alone, with input that must be refused.
 */
#include "reader/backlog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_clock.h"
#include "core/scene_numbers.h"
#include "platform/text/cp932_text.h"
#include "player_files/save_file.h"
#include "reader/backlog_view.h"
#include "reader/page_stepping.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "script_test_support.h"

namespace pelmora::testing {
namespace {

// Pages hold CP932 bytes and the expected texts here are UTF-8, so a page is converted before the
// two are compared.
std::string Readable(const std::string& sjis) { return platform::Cp932ToUtf8(sjis).text; }

class BacklogTest : public ScriptTest {
 protected:
  // Reads file `file` to the field as a player would, clicking at every wait,
  // on day `day` in phase `phase`.
  void Read(int file, int day, int phase) {
    StartScenarioPassage(file);
    g_frameNo = kSceneScenario;
    g_scriptRunning = 1;
    // The frame limit ends the loop even for a script that never leaves the scenario scene.
    for (int frame = 0; frame < 2000 && g_frameNo == kSceneScenario; ++frame) {
      // The click comes one frame after the wait was reached, so KeepShownPage has already seen
      // the page complete with its last line.
      if (g_scriptRunning == 0) g_scriptRunning = 1;
      StepPageForFrame();
      KeepShownPage(day, phase);
    }
  }
  // The [ct] in file 0 splits it in two, so three passages make four pages. The [eval] in file 2
  // must leave no trace in the page's text.
  void ReadThreePassages() {
    LoadScript(0, "朝の湖。[l]\n静かだ。[l][ct]\n二枚目。[l][exit]\n");
    LoadScript(1, "昼の桟橋。[l][exit]\n");
    LoadScript(2, "[eval exp=e.1=1]夕方の岸辺。[l][exit]\n");
    Read(0, 3, 0);
    Read(1, 3, 1);
    Read(2, 4, 2);
  }
  // Lines enough that the history is taller than the screen.
  void ReadManyPages() {
    LoadScript(5, "一行目[l]\n二行目[l]\n三行目[l]\n四行目[l][exit]\n");
    for (int i = 0; i < 10; ++i) Read(5, 1, 0);
  }
};

TEST_F(BacklogTest, HoldsThePagesReadInOrderWithTheirDayAndPhase) {
  ReadThreePassages();
  const Backlog& pages = BacklogPages();
  ASSERT_EQ(pages.size(), 4u);
  const BacklogPage expected[] = {
      {3, 0, "朝の湖。\n静かだ。"},
      {3, 0, "二枚目。"},
      {3, 1, "昼の桟橋。"},
      {4, 2, "夕方の岸辺。"},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pages[i].day, expected[i].day) << i;
    EXPECT_EQ(pages[i].phase, expected[i].phase) << i;
    EXPECT_EQ(Readable(pages[i].text), expected[i].text) << i;
  }
}

TEST_F(BacklogTest, KeepsOnlyTheNewestPages) {
  LoadScript(0, "一[l][exit]\n");
  // The loop index serves as the day, which shows which pages survive: days 0 to 4 are dropped and
  // day 5 becomes the oldest.
  for (size_t i = 0; i < kBacklogPageLimit + 5; ++i) Read(0, static_cast<int>(i), 0);
  ASSERT_EQ(BacklogPages().size(), kBacklogPageLimit);
  EXPECT_EQ(BacklogPages().front().day, 5);
  EXPECT_EQ(BacklogPages().back().day, static_cast<int>(kBacklogPageLimit + 4));
}

TEST_F(BacklogTest, ScrollsWithWheelKeysAndDragAndCloses) {
  ReadManyPages();
  platform::MouseState mouse;
  struct Close {
    const char* how;
    void (*close)(platform::MouseState&);
  };
  // Each of these runs with the scroll still at 100 from the drag. The wheel case therefore turns
  // far down first to reach the newest page, then once more to go past it.
  const Close closes[] = {
      {"wheel down past the newest",
       [](platform::MouseState& m) {
         m.lZ = -100;
         TakeBacklogMouse(m, false, 0);
         m.lZ = -1;
         TakeBacklogMouse(m, false, 0);
       }},
      {"right click", [](platform::MouseState& m) { TakeBacklogMouse(m, true, 0); }},
      {"escape", [](platform::MouseState&) { HandleBacklogKey(platform::Key::kEscape); }},
  };
  for (const Close& c : closes) {
    OpenBacklog();
    ASSERT_TRUE(BacklogOpen());
    EXPECT_EQ(BacklogScroll(), 0) << "opens at the newest page";
    // The wheel case leaves lZ at -1, which would otherwise carry over into the next round.
    mouse = {};
    mouse.lZ = 1;
    TakeBacklogMouse(mouse, false, 300);
    EXPECT_EQ(BacklogScroll(), 3 * 45);
    // The wheel value is put back to 0 so that the later mouse calls, meant to test dragging, do
    // not scroll by it again.
    mouse.lZ = 0;
    HandleBacklogKey(platform::Key::kPageUp);
    const int afterPage = BacklogScroll();
    EXPECT_GT(afterPage, 3 * 45);
    HandleBacklogKey(platform::Key::kDown);
    EXPECT_EQ(BacklogScroll(), afterPage - 45);
    HandleBacklogKey(platform::Key::kPageDown);
    HandleBacklogKey(platform::Key::kPageDown);
    EXPECT_EQ(BacklogScroll(), 0) << "never below the newest page";
    mouse.rgbButtons[0] = 0x80;
    // The first call with the button down fixes where the drag starts, at 300; the second, at 400,
    // scrolls by the difference of 100.
    TakeBacklogMouse(mouse, false, 300);
    TakeBacklogMouse(mouse, false, 400);
    EXPECT_EQ(BacklogScroll(), 100) << "a drag down pulls older pages into view";
    mouse.rgbButtons[0] = 0;
    TakeBacklogMouse(mouse, false, 400);
    // False means the history did not take the key, which leaves it to the caller to act on.
    EXPECT_FALSE(HandleBacklogKey(platform::Key::kMinus)) << "the volume keys still work";
    EXPECT_TRUE(BacklogOpen());
    c.close(mouse);
    EXPECT_FALSE(BacklogOpen()) << c.how;
  }
}

TEST_F(BacklogTest, TheGameClockStandsStillWhileItIsOpen) {
  ReadThreePassages();
  // Taking the clock here counts the time passed so far, so that `before` is up to date when the
  // history opens.
  TakeGameClock();
  const uint32_t before = g_gameClock.tickMs;
  OpenBacklog();
  System().AdvanceClocks(60000);
  TakeGameClock();
  EXPECT_EQ(g_gameClock.tickMs, before);
  CloseBacklog();
  // Only these 16 ms may be added. If the minute spent open were caught up on closing, the clock
  // would read before + 60016.
  System().AdvanceClocks(16);
  TakeGameClock();
  EXPECT_EQ(g_gameClock.tickMs, before + 16) << "the time it was open is left out";
}

// A save from before the history loads with none (the version 1 save of the save tests).
TEST_F(BacklogTest, TravelsInTheSave) {
  ReadThreePassages();
  SaveRecord record;
  record.backlog = BacklogPages();
  const ParsedSave parsed = ParseSave(FormatSave(record));
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(parsed.record->backlog, BacklogPages());
}

TEST_F(BacklogTest, TextThatIsNoHistoryIsRefused) {
  // A page is day, phase and the text's bytes in hex, with semicolons between pages. These fail in
  // turn by a missing field, a phase out of range, a day that is no number, half a byte, a digit
  // that is not hex, and an empty page entry.
  const char* bad[] = {"1,2", "1,9,41", "x,0,41", "1,0,4", "1,0,4G", "1,0,41;;"};
  for (const char* text : bad) EXPECT_FALSE(ParseBacklog(text)) << text;
  // Hex 41 is the letter A. A page with empty text is accepted, and so is phase 4, though 9 above
  // is not.
  const auto pages = ParseBacklog("1,0,41;2,4,");
  ASSERT_TRUE(pages);
  EXPECT_EQ(*pages, (Backlog{{1, 0, "A"}, {2, 4, ""}}));
  EXPECT_EQ(ParseBacklog(FormatBacklog(*pages)), pages);
}

}  // namespace
}  // namespace pelmora::testing
