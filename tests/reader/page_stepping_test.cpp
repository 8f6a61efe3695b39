/*
 * Checks how far StepPageForFrame moves a script in one frame under each text speed, in auto mode,
 * while skipping and with the text hidden. A test loads a script, sets the reader's choices and
 * tools, calls Start and then runs frames until the script halts. The halts are told apart by
 * globals: g_scriptRunning is 0 at a click wait, g_scriptStopped is 1 at a link choice, and
 * g_frameNo changes when the scene is left. Auto mode also depends on g_gameClock, which the tests
 * move by hand.
 */
#include "reader/page_stepping.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/quit_request.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "reader/read_state.h"
#include "reader/reader_settings.h"
#include "reader/reader_tools.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "script_test_support.h"

namespace pelmora::testing {
namespace {

class PageSteppingTest : public ScriptTest {
 protected:
  // Frames of the scenario scene's stepping until the page waits for a click or
  // a link, or the scene is left; -1 when it never does.
  int FramesUntilItWaits(int limit = 1000) {
    return FramesUntil([] { return g_scriptRunning == 0; }, limit);
  }
  // Frames until the page stops at a link choice or the scene is left, or `waits` holds.
  template <typename Stop>
  int FramesUntil(Stop waits, int limit = 1000) {
    // The step comes before the check, so the frame that reaches the stop is counted and the
    // smallest result is 1. A call made while the script already waits still runs one frame.
    for (int frame = 1; frame <= limit; ++frame) {
      StepPageForFrame();
      if (waits() || g_scriptStopped == 1 || g_frameNo != kSceneScenario) return frame;
    }
    return -1;
  }
  // The press that turns the page, as the input decode makes it.
  void Click() { g_scriptRunning = 1; }
  void Start(int file) {
    // An earlier run may have ended at a choice, and its links must not count in the new one.
    ClearLinks();
    StartScenarioPassage(file);
    g_frameNo = kSceneScenario;
    g_scriptRunning = 1;
  }
  // Frames from the start of file `file` to its link choice, clicking at every wait.
  int FramesToTheChoice(int file) {
    Start(file);
    int frames = 0;
    // FramesUntilItWaits returns at a click wait as well as at the choice, so the loop clicks and
    // goes on until g_scriptStopped is set. The guard bounds a script that has no choice.
    for (int guard = 0; guard < 100 && g_scriptStopped == 0; ++guard) {
      frames += FramesUntilItWaits();
      if (g_scriptRunning == 0) Click();
    }
    return frames;
  }
};

// Ten characters and the click wait after them: eleven items.
constexpr const char* kTenCharacters = "あいうえおかきくけこ[l][exit]\n";

TEST_F(PageSteppingTest, TextSpeedGivesTheFramesToWriteAPage) {
  struct Case {
    TextSpeed speed;
    int frames;
  };
  // With eleven items, slow takes 1 + 10 * 2 = 21 frames, and fast takes 4 + 4 + 3 items in 3
  // frames.
  const Case cases[] = {
      {TextSpeed::kSlow, 21},    // an item every other frame, the first at once
      {TextSpeed::kNormal, 11},  // an item a frame
      {TextSpeed::kFast, 3},     // four a frame
      {TextSpeed::kInstant, 1},  // up to the wait at once
  };
  LoadScript(0, kTenCharacters);
  for (const Case& c : cases) {
    // Slow speed steps only every other frame, so the stepping remembers something between frames.
    // Without the reset, the case before could shift the count of the next.
    ResetPageStepping();
    g_readerChoices.textSpeed = static_cast<int>(c.speed);
    Start(0);
    EXPECT_EQ(FramesUntilItWaits(), c.frames) << "speed " << static_cast<int>(c.speed);
    EXPECT_EQ(PageText(), "あいうえおかきくけこ");
  }
}

TEST_F(PageSteppingTest, WithNoToolAFrameIsOneStepAsItAlwaysWas) {
  LoadScript(0, "あい\n[eval exp=e.1=5];comment\nう[l]え[ct]\nお[exit]\n");
  // Records position, column, line, running flag and e.1 after each of twelve frames, so that two
  // ways of stepping can be compared frame by frame. The click falls after the seventh frame in
  // both.
  const auto trace = [](auto frame) {
    std::vector<std::array<int, 5>> states;
    for (int i = 0; i < 12; ++i) {
      frame();
      states.push_back({g_scriptPos, g_textColumn, g_textLine, g_scriptRunning, g_eVars[1]});
      if (i == 6) g_scriptRunning = 1;  // a click at the wait
    }
    return states;
  };
  Start(0);
  const auto withTools = trace(StepPageForFrame);
  // The first run left 5 in e.1. Without the reset the second run would show it from its first
  // frame and the traces would differ.
  g_eVars[1] = 0;
  Start(0);
  // The reference is a single StepScript a frame, held back only while the script waits for a
  // click or stands at a choice.
  const auto asBefore = trace([] {
    if (g_scriptRunning == 1 && g_scriptStopped == 0) StepScript();
  });
  EXPECT_EQ(withTools, asBefore);
}

TEST_F(PageSteppingTest, SeveralStepsInAFrameStopWhereTheScriptWaitsLeavesQuitsOrTurnsThePage) {
  SetRodcastHandler([] { g_frameNo = kSceneFishing; });
  struct Case {
    const char* name;
    const char* script;
    const char* shown;  // the page after one instant frame
    uint8_t scene;
  };
  // Every script sets e.1 right after its stop, so e.1 still being 0 shows that the frame went no
  // further. The page text keeps the tags [exit] and [rodcast] but not [l] or [end]. After [ct]
  // the page is empty because the frame ends before う is written.
  const Case cases[] = {
      {"a click wait", "あい[l]う[eval exp=e.1=1][exit]\n", "あい", kSceneScenario},
      {"a link choice", "あ[link target=*x]い[endlink][s]う[eval exp=e.1=1][exit]\n*x\n[exit]\n",
       "あい", kSceneScenario},
      {"a new page", "あい[ct]\nう[eval exp=e.1=1][exit]\n", "", kSceneScenario},
      {"the field", "あい[exit]う[eval exp=e.1=1]\n", "あい[exit]", kSceneField},
      {"fishing", "あい[rodcast]う[eval exp=e.1=1]\n", "あい[rodcast]", kSceneFishing},
      {"the end", "あい[end]う[eval exp=e.1=1][exit]\n", "あい", kSceneScenario},
  };
  g_readerChoices.textSpeed = static_cast<int>(TextSpeed::kInstant);
  for (const Case& c : cases) {
    LoadScript(0, c.script);
    g_eVars[1] = 0;
    g_storyEnded = false;
    Start(0);
    StepPageForFrame();
    EXPECT_EQ(PageText(), c.shown) << c.name;
    EXPECT_EQ(g_frameNo, c.scene) << c.name;
    EXPECT_EQ(g_eVars[1], 0) << c.name << ": nothing after the stop is stepped";
  }
  // The handler is global and would otherwise stay set for the tests that follow.
  SetRodcastHandler(nullptr);
}

TEST_F(PageSteppingTest, AutoPassesAClickWaitAfterItsTimeAndNeverChoosesALink) {
  LoadScript(0, "あいう[l]え[link target=*x]お[endlink][s]\n*x\n[exit]\n");
  g_readerTools.autoOn = true;
  // The clock stands at 5000 while the page is written, so the wait is measured from exactly
  // there.
  g_gameClock.tickMs = 5000;
  Start(0);
  ASSERT_EQ(FramesUntilItWaits(), 4);
  ASSERT_EQ(g_scriptRunning, 0);
  // Three characters at the default speed make 1500 + 180 = 1680 ms: the page still waits at 6679
  // and passes at 6680.
  const uint32_t wait = AutoWaitMs(3, g_readerChoices.autoSpeed);
  EXPECT_EQ(wait, 1500u + 3 * 60u);
  g_gameClock.tickMs = 5000 + wait - 1;
  StepPageForFrame();
  EXPECT_EQ(g_scriptRunning, 0) << "not before its time";
  g_gameClock.tickMs = 5000 + wait;
  StepPageForFrame();
  EXPECT_EQ(g_scriptRunning, 1);
  // The frame that passes the wait also writes the next character, so え is already there.
  EXPECT_EQ(PageText(), "あいうえ");
  EXPECT_EQ(FramesUntilItWaits(), 4) << "the link, お, its end and [s]";
  ASSERT_EQ(g_scriptStopped, 1);
  // A hundred seconds go by at the choice, far longer than any auto wait, and the link must still
  // be open.
  for (int i = 0; i < 100; ++i) {
    g_gameClock.tickMs += 1000;
    StepPageForFrame();
  }
  EXPECT_EQ(g_scriptStopped, 1) << "the choice waits for the reader";
  EXPECT_EQ(g_linkCount, 1);
}

// The wait is 1500 ms plus 60 for each character, doubled at speed 0 and halved at speed 4. Ten
// characters give 4200, 2100 and 1050 ms.
TEST_F(PageSteppingTest, AutoSpeedScalesTheWait) {
  EXPECT_EQ(AutoWaitMs(10, 0), 2 * (1500u + 600u));
  EXPECT_EQ(AutoWaitMs(10, 2), 1500u + 600u);
  EXPECT_EQ(AutoWaitMs(10, 4), (1500u + 600u) / 2);
  EXPECT_EQ(AutoWaitMs(0, 2), 1500u);
}

constexpr const char* kThreeWaits =
    "一つ目の行です。[l]\n二つ目の行です。[l]\n三つ目の行です。[l][ct]\n"
    "どうする？\n[link target=*x]行く[endlink][s]\n*x\n[exit]\n";

TEST_F(PageSteppingTest, SkippingPassesReadTextToTheChoiceAndStopsThere) {
  LoadScript(0, kThreeWaits);
  // This first reading has to come before the skipping, because it marks the three waits as read.
  const int reading = FramesToTheChoice(0);
  g_readerTools.skipToggled = true;
  Start(0);
  // The condition never holds, so a click wait does not end the count; only the choice or leaving
  // the scene does. The check of g_scriptStopped below also rules out a -1 from the frame limit,
  // which would pass the comparison.
  const int skipping = FramesUntil([] { return false; });
  EXPECT_EQ(g_scriptStopped, 1) << "at the choice without a click";
  EXPECT_LT(skipping * 4, reading) << skipping << " frames skipping, " << reading << " reading";
  EXPECT_FALSE(g_readerTools.skipToggled) << "a choice ends Tab's skipping";
}

TEST_F(PageSteppingTest, SkippingStopsAtTheFirstUnreadWaitUnlessUnreadIsSkippedToo) {
  LoadScript(0, kThreeWaits);
  g_readerTools.controlHeld = true;
  Start(0);
  EXPECT_EQ(FramesUntilItWaits(), 1);
  EXPECT_EQ(PageText(), "一つ目の行です。");
  for (int i = 0; i < 20; ++i) StepPageForFrame();
  EXPECT_EQ(g_scriptRunning, 0) << "unread: held Ctrl waits for the click";
  // One click passes one wait. The next is unread as well, so skipping halts there again.
  Click();
  FramesUntilItWaits();
  EXPECT_EQ(PageText(), "一つ目の行です。\n二つ目の行です。");

  // The waits reached above may count as read by now. They are forgotten so that only skipUnread
  // can explain passing them.
  ResetReadState();
  g_readerChoices.skipUnread = true;
  Start(0);
  for (int i = 0; i < 20 && g_scriptStopped == 0; ++i) StepPageForFrame();
  EXPECT_EQ(g_scriptStopped, 1) << "skip unread too passes every wait";
}

TEST_F(PageSteppingTest, TheCatchMessageIsNeverRead) {
  // StartScriptText is given a bare pointer, so the string is static to outlive any use the script
  // engine makes of it.
  static const std::string catchText = StoredScript("釣れた。[l]大きい。[l][exit]\n");
  // The second round would run past the first wait if the first round had recorded it as read.
  for (int time = 0; time < 2; ++time) {
    StartScriptText(catchText.c_str());
    g_scriptRunning = 1;
    // Set anew in each round, since Tab's skipping ends when it halts at unread text.
    g_readerTools.skipToggled = true;
    EXPECT_EQ(FramesUntilItWaits(), 1);
    for (int i = 0; i < 5; ++i) StepPageForFrame();
    EXPECT_EQ(g_scriptRunning, 0) << "time " << time;
    EXPECT_EQ(PageText(), "釣れた。");
  }
  EXPECT_TRUE(CurrentReadWaits().empty());
}

TEST_F(PageSteppingTest, NothingStepsWhileTheTextIsHidden) {
  LoadScript(0, kTenCharacters);
  Start(0);
  StepPageForFrame();
  g_readerTools.hidden = true;
  // Twenty frames would be enough to write all eleven items, yet the page must stay at its first
  // character.
  for (int i = 0; i < 20; ++i) StepPageForFrame();
  EXPECT_EQ(PageText(), "あ");
  EXPECT_FALSE(LinksMayBeChosen());
}

}  // namespace
}  // namespace pelmora::testing
