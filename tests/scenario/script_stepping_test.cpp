/*
 * Steps through small scripts and compares the page built so far, with its byte position, column,
 * line and skip count, while the passage is still on that page. LoadScript stores the text,
 * StartScenarioPassageAt begins at a label or at the top, and the step count decides how far the
 * script gets. A last test steps through a text held by the caller.
 */
#include <ostream>
#include <string>

#include "scenario/script_engine.h"
#include "scenario/script_state.h"
#include "script_test_support.h"

namespace pelmora::testing {
namespace {

// Both are -1 but do not clash: kToExit is compared only with steps, kAny only with the four
// counters, where it leaves that counter unchecked.
constexpr int kToExit = -1;
constexpr int kAny = -1;

struct SteppingCase {
  const char* name;
  std::string script;
  std::string label;  // start at this label instead of the file's start
  int steps;          // kToExit: until the step position meets [exit]
  std::string page;
  int pos, column, line, skip;
};

void PrintTo(const SteppingCase& c, std::ostream* os) { *os << c.name; }

class SteppingTest : public ScriptTest, public ::testing::WithParamInterface<SteppingCase> {};

TEST_P(SteppingTest, PageAndCountersAfterSteps) {
  const SteppingCase& c = GetParam();
  LoadScript(3, c.script);
  StartScenarioPassageAt(3, c.label);
  if (c.steps == kToExit) {
    ASSERT_TRUE(StepToTag("exit"));
  } else {
    Steps(c.steps);
  }
  EXPECT_EQ(PageText(), c.page);
  if (c.pos != kAny) {
    EXPECT_EQ(g_scriptPos, c.pos);
  }
  if (c.column != kAny) {
    EXPECT_EQ(g_textColumn, c.column);
  }
  if (c.line != kAny) {
    EXPECT_EQ(g_textLine, c.line);
  }
  if (c.skip != kAny) {
    EXPECT_EQ(g_scriptSkipCount, c.skip);
  }
  EXPECT_TRUE(System().Messages().empty());
}

const std::string k25 = Repeat("あ", kCharsPerLine);  // one full line

// A wrap adds one byte and takes a step of its own, while a line end takes two bytes, although
// PageText shows one line feed for either. So 26 characters end at 50 + 1 + 2 = 53, and a full
// line, a line end and one character at 50 + 1 + 2 + 2 = 55. An unknown tag adds its bytes but no
// columns: 2 + 5 + 2 = 9 with column 2.
INSTANTIATE_TEST_SUITE_P(
    Pages, SteppingTest,
    ::testing::Values(
        SteppingCase{"FullLineBeforeClickWaitGetsNoExtraBreak", k25 + "[l]\nい[exit]", "", 29,
                     k25 + "\nい", 54, 1, 1, 0},
        SteppingCase{"FullLineBeforeLineEndGetsEmptyLine", k25 + "\nい[exit]", "", 29,
                     k25 + "\n\nい", 55, 1, 2, 0},
        SteppingCase{"TwentySixthCharacterWraps", k25 + "あ[exit]", "", 27, k25 + "\nあ", 53, 1, 1,
                     0},
        SteppingCase{"UnknownTagIsText", "あ[foo]い[exit]", "", 3, "あ[foo]い", 9, 2, 0, 0},
        SteppingCase{"LongerNameIsUnknown", "[linkx]あ[exit]", "", 2, "[linkx]あ", 9, 1, 0, 0},
        SteppingCase{"CommentJoinsNextLine", "あ;note\nい[exit]", "", 3, "あい", 4, 2, 0, 6},
        SteppingCase{"EscapedFullWidthSpaceShowsNothing", "あ\\　い[exit]", "", 2, "あい", 4, 2, 0,
                     2},
        SteppingCase{"EscapeDropsLineEnd", "あ\\\nい[exit]", "", 2, "あい", 4, 2, 0, 2},
        SteppingCase{"RemovedTagIsCounted", "[eval a=\"e.9 = 1\"]あ[exit]", "", 2, "あ", 2, 1, 0,
                     18},
        SteppingCase{"ClickWaitIsNotCounted", "あ[l]い[exit]", "", 3, "あい", 4, 2, 0, 0},
        SteppingCase{"LabelLineInPageIsRemoved", "あ\n*here\nい[exit]", "", 5, "あ\nい", 6, 1, 1,
                     6},
        SteppingCase{"NextPage", "あ[ct]\nい[exit]", "", 3, "い", 2, 1, 0, 0},
        SteppingCase{"NextPageAfterWaitsCommentsAndEscapes",
                     "あ[l]\n;c\nい\\　[l]\nう[l]\n;d\n[ct]\nえ[exit]", "", 16, "え", 2, 1, 0, 0},
        SteppingCase{"NextPageAfterWrappedLines", Repeat("あ", 80) + "[ct]\nいえ[exit]", "",
                     kToExit, "いえ", 4, 2, 0, 0},
        SteppingCase{"PageAfterLabelShowsCommentCharacters", "[exit]\n*start\n;あい\nう[exit]",
                     "start", 5, "あい\nう", kAny, 1, 1, kAny},
        SteppingCase{"BarLabelDropsRestOfLine", "[exit]\n*start|skip me\nい[exit]", "*start", 1,
                     "い", 2, 1, 0, 0}),
    [](const ::testing::TestParamInfo<SteppingCase>& p) { return p.param.name; });

TEST_F(ScriptTest, CallerTextEndingInNextPageStaysInsideIt) {
  const std::string text = StoredScript("あ[ct]");
  // The engine reads from the caller's buffer, as the pointer check below shows, so text must stay
  // alive and unchanged while stepping. After the final [ct] the source rests on the terminating
  // zero and the new page is empty.
  StartScriptText(text.c_str());
  Steps(2);
  EXPECT_EQ(g_scriptPageEnd, 0);
  EXPECT_EQ(g_pScriptSource, text.c_str() + text.size());
}

}  // namespace
}  // namespace pelmora::testing
