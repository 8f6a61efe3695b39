/*
 * Runs [eval] and [if] tags through the script engine and checks what they leave in the variables
 * or on the page, then checks the random numbers that scripts draw on. Each script case writes its
 * preset variables, loads its script with an [exit] tag appended, steps to that tag and compares
 * the outcome. Variables and the generator state are globals, so the tests set them directly
 * before running and read them directly afterwards.
 */
#include "scenario/expressions.h"

#include <climits>
#include <ostream>
#include <string>

#include "core/game_random.h"
#include "core/variables.h"
#include "scenario/script_engine.h"
#include "script_test_support.h"
#include "support/random_states.h"

namespace pelmora::testing {
namespace {

struct Preset {
  char bank;
  int index;
  int32_t value;
};

// The bank and index name the variable read after the script. In the cases where nothing may
// change, they point at a preset variable, whose old value is then the expected one.
struct EvalCase {
  const char* name;
  std::vector<Preset> presets;
  std::string script;
  char bank;
  int index;
  int32_t expected;
};

void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

class EvalTest : public ScriptTest, public ::testing::WithParamInterface<EvalCase> {};

// Returns a reference so that the same lookup serves for writing presets and reading results.
// Letters other than 'e' select the s bank, and the index is not range-checked, so a case table
// must keep to valid ones.
int32_t& Variable(char bank, int index) { return (bank == 'e' ? g_eVars : g_sVars)[index]; }

TEST_P(EvalTest, StoresLeftToRightResult) {
  const EvalCase& c = GetParam();
  for (const Preset& p : c.presets) Variable(p.bank, p.index) = p.value;
  LoadScript(0, c.script + "[exit]");
  StartScenarioPassage(0);
  // A fatal check, because a script that stops early would leave the variable without the result
  // under test.
  ASSERT_TRUE(StepToTag("exit"));
  EXPECT_EQ(Variable(c.bank, c.index), c.expected);
  // Bad targets and operands must be passed over silently, without a message box.
  EXPECT_TRUE(System().Messages().empty());
}

// Operators apply strictly from left to right: 1 + 2 * 3 is (1 + 2) * 3 = 9, not 7. Division by
// zero leaves the running value alone, so 7 / 0 + 1 gives 8. INT_MIN / -1 is undefined in C++ and
// has to be handled apart from ordinary division to give INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Expressions, EvalTest,
    ::testing::Values(
        EvalCase{"NoPrecedence", {{'e', 3, 1}}, "[eval a=\"e.3 = e.3 + 2 * 3\"]", 'e', 3, 9},
        EvalCase{"SubtractionFromTheLeft", {}, "[eval a=\"e.3 = 10 - 4 - 3\"]", 'e', 3, 3},
        EvalCase{"DivisionTruncatesTowardZero",
                 {{'s', 1, -7}},
                 "[eval a=\"s.1 = s.1 / 3\"]",
                 's',
                 1,
                 -2},
        EvalCase{"RandomReadsAsZeroInEval",
                 {{'e', 4, 5}},
                 "[eval a=\"e.4 = intrandom(1,3)\"]",
                 'e',
                 4,
                 0},
        EvalCase{"DivisionByZeroKeepsRunningValue", {}, "[eval a=\"e.5 = 7 / 0 + 1\"]", 'e', 5, 8},
        EvalCase{"OverflowWraps", {}, "[eval a=\"e.6 = 2147483647 + 1\"]", 'e', 6, INT_MIN},
        EvalCase{"MinimumOverMinusOneWraps",
                 {{'e', 7, INT_MIN}},
                 "[eval a=\"e.7 = e.7 / -1\"]",
                 'e',
                 7,
                 INT_MIN},
        EvalCase{"SystemVariableOperand", {{'s', 17, 4}}, "[eval a=\"e.8 = s.17 * 2\"]", 'e', 8, 8},
        EvalCase{
            "TargetOutOfRangeChangesNothing", {{'e', 0, 11}}, "[eval a=\"e.50 = 1\"]", 'e', 0, 11},
        EvalCase{"OperandOutOfRangeChangesNothing",
                 {{'e', 2, 11}},
                 "[eval a=\"e.2 = e.-1 + 1\"]",
                 'e',
                 2,
                 11},
        EvalCase{"OtherLetterChangesNothing", {{'e', 2, 11}}, "[eval a=\"x.2 = 1\"]", 'e', 2, 11},
        EvalCase{"MissingLastOperandIsZero", {}, "[eval a=\"e.9 = 5 +\"]", 'e', 9, 5}),
    [](const ::testing::TestParamInfo<EvalCase>& p) { return p.param.name; });

struct IfCase {
  const char* name;
  std::vector<Preset> presets;
  std::string script;
  std::string page;  // what shows when the step position reaches [exit]
};

void PrintTo(const IfCase& c, std::ostream* os) { *os << c.name; }

class IfTest : public ScriptTest, public ::testing::WithParamInterface<IfCase> {};

TEST_P(IfTest, ShowsOrSkipsBlock) {
  const IfCase& c = GetParam();
  for (const Preset& p : c.presets) Variable(p.bank, p.index) = p.value;
  LoadScript(0, c.script + "[exit]");
  StartScenarioPassage(0);
  ASSERT_TRUE(StepToTag("exit"));
  EXPECT_EQ(PageText(), c.page);
  EXPECT_TRUE(System().Messages().empty());
}

const std::string kBlock = "[if a=\"e.2 + 1 >= 3\"]あ[endif]い";
// Skipping does not count nested blocks: when the outer condition is false, the first [endif] ends
// the skip, so う is shown although it stands inside the outer block.
const std::string kNested = "[if a=\"e.2 == 1\"]あ[if a=\"e.3 == 0\"]い[endif]う[endif]え";

// The last comparison splits the condition, and an earlier one on its left drops its own operand:
// in 5 > 9 + 1 == 6 the left side becomes 5 + 1 = 6, which equals 6. A condition without a
// comparison is false even for a nonzero value, while an unreadable operand lets the block show.
INSTANTIATE_TEST_SUITE_P(
    Conditions, IfTest,
    ::testing::Values(
        IfCase{"TrueKeepsBlock", {{'e', 2, 2}}, kBlock, "あい"},
        IfCase{"FalseRemovesBlock", {{'e', 2, 1}}, kBlock, "い"},
        IfCase{"FalseOuterResumesAfterInnerEndif", {{'e', 2, 0}}, kNested, "うえ"},
        IfCase{"TrueOuterRunsBoth", {{'e', 2, 1}}, kNested, "あいうえ"},
        IfCase{"EndifRightAfterAnotherTag", {}, "[if a=\"1 == 2\"]あ[l][endif]い", "い"},
        IfCase{"SkippedBlockCountsNoLine", {}, "[if a=\"1 == 2\"]あ\nか\n[endif]い", "い"},
        IfCase{"LastComparisonSplits", {}, "[if a=\"1 < 2 == 1\"]あ[endif]い", "あい"},
        IfCase{"EarlierComparisonIgnoresItsOperand",
               {},
               "[if a=\"5 > 9 + 1 == 6\"]あ[endif]い",
               "あい"},
        IfCase{"NoComparisonIsFalse", {{'e', 2, 1}}, "[if a=\"e.2\"]あ[endif]い", "い"},
        IfCase{"LessOrEqual", {{'s', 3, 10}}, "[if a=\"s.3 <= 10\"]あ[endif]い", "あい"},
        IfCase{"Less", {{'s', 3, 10}}, "[if a=\"s.3 < 10\"]あ[endif]い", "い"},
        IfCase{"Greater", {{'e', 4, -1}}, "[if a=\"0 > e.4\"]あ[endif]い", "あい"},
        IfCase{"UnreadableOperandHasNoEffect", {}, "[if a=\"e.99 == 3\"]あ[endif]い", "あい"}),
    [](const ::testing::TestParamInfo<IfCase>& p) { return p.param.name; });

TEST(GameRandomTest, AdvancesByTheGameRule) {
  SeedGameRandom(1);
  // The draw returns the new state divided by 2^32, so a state of 0x80000000 gives exactly 0.5.
  EXPECT_DOUBLE_EQ(GameRandom(), 48828126.0 / 4294967296.0);
  EXPECT_EQ(g_gameRandomState, 48828126u);
  SeedGameRandom(testing::StateBeforeDraw(0x80000000u));
  EXPECT_DOUBLE_EQ(GameRandom(), 0.5);
}

// nextState is the state the draw arrives at, not the seed; StateBeforeDraw works back to the
// seed.
struct RandomCase {
  uint32_t nextState;
  int32_t low, high, expected;
};

class IntRandomTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(IntRandomTest, ScalesOneDraw) {
  const RandomCase& c = GetParam();
  SeedGameRandom(testing::StateBeforeDraw(c.nextState));
  EXPECT_EQ(IntRandom(c.low, c.high), c.expected);
  // A second draw inside IntRandom would move the state past this value.
  EXPECT_EQ(g_gameRandomState, c.nextState);
}

// The draw scales the difference between the bounds: 0.5 over 1 to 3 gives 1 + 0.5 * 2 = 2, and
// 0.75 over -4 to 4 gives -4 + 0.75 * 8 = 2. Bounds in falling order work too: 10 + 0.5 * -10 = 5.
INSTANTIATE_TEST_SUITE_P(
    Draws, IntRandomTest,
    ::testing::Values(RandomCase{0, 1, 3, 1}, RandomCase{0x7FFFFFFFu, 1, 3, 1},
                      RandomCase{0x80000000u, 1, 3, 2},
                      // Within 2^-26 of the top the single-precision rounding reaches B.
                      RandomCase{0xFFFFFFFFu, 1, 3, 3}, RandomCase{0xFFFFFF00u, 1, 3, 2},
                      RandomCase{0x80000000u, 10, 0, 5}, RandomCase{0xC0000000u, -4, 4, 2}));

// The chance is about a half, not a third, because 3 comes up just at the very top of the range.
// The fixed seed makes the count repeatable.
TEST_F(ScriptTest, RandomConditionHoldsAboutHalfTheTime) {
  SeedGameRandom(12345);
  LoadScript(0, "[if a=\"intrandom(1,3) == 1\"][eval a=\"e.10 = e.10 + 1\"][endif][ct]\n");
  int draws = 0;
  for (; draws < 1000; ++draws) {
    StartScenarioPassage(0);
    // Two steps are enough to run the [if] and, when it holds, the [eval] that counts in e.10.
    Steps(2);
  }
  EXPECT_GT(g_eVars[10], 400);
  EXPECT_LT(g_eVars[10], 600);
}

}  // namespace
}  // namespace pelmora::testing
