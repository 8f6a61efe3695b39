/*
 * Steps faulty scripts until the scene changes and checks that each stop ends alike: one ERROR
 * message naming the file and the problem, a return to the field scene, and cleared links, layer
 * and position. Two further tests reach the field through a failed label lookup and through a step
 * with no page loaded.
 */
#include <ostream>
#include <string>

#include "core/scene_numbers.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"
#include "script_test_support.h"

namespace pelmora::testing {
namespace {

struct StopCase {
  const char* name;
  std::string script;
  std::string problem;  // part of the message
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SafeStopTest : public ScriptTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SafeStopTest, ReportsAndReturnsToField) {
  const StopCase& c = GetParam();
  LoadScript(7, c.script);
  // These start non-zero so that the zeros checked below show a clearing, not values that were
  // never set.
  g_linkSlots[0].active = 1;
  g_linkCount = 1;
  g_linksPending = 1;
  g_layers[2].visible = 1;
  StartScenarioPassage(7);
  StepUntilSceneChanges();
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_EQ(System().Messages()[0].first, "ERROR");
  const std::string& text = System().Messages()[0].second;
  EXPECT_NE(text.find("シナリオファイル7"), std::string::npos) << text;
  EXPECT_NE(text.find(c.problem), std::string::npos) << text;
  EXPECT_EQ(g_frameNo, kSceneField);
  EXPECT_EQ(g_scriptStopped, 0);
  EXPECT_EQ(g_linksPending, 0);
  EXPECT_EQ(g_linkSlots[0].active, 0);
  EXPECT_EQ(g_linkCount, 0);
  EXPECT_EQ(g_layers[2].visible, 0);
  EXPECT_EQ(g_scriptPos, 0);

  // Sent back to the scenario scene (as the replay driver may), the stopped
  // passage only returns to the field again.
  g_frameNo = kSceneScenario;
  StepScript();
  EXPECT_EQ(g_frameNo, kSceneField);
  EXPECT_EQ(System().Messages().size(), 1u);
}

// 1100 characters of two bytes make 2200 bytes, more than the 2048 the message quotes. In the
// unquoted jump the closing bracket is read as part of the name, so "*b]" is looked up and the
// existing label *b does not match.
INSTANTIATE_TEST_SUITE_P(
    Stops, SafeStopTest,
    ::testing::Values(
        StopCase{"PageLongerThanWindow", Repeat("あ", 1100) + "[exit]", "2048"},
        StopCase{"TagCutByWindowEnd", Repeat("あ", 1010) + "[image 1 layer=2 top=100]", "2048"},
        StopCase{"UnclosedTag", "あ[l", "]"}, StopCase{"CommentWithoutLineFeed", "あ;note", "改行"},
        StopCase{"MissingLabel", "あ[jump target=\"*nowhere\"]", "*nowhere"},
        StopCase{"UnquotedTargetNamesNoLabel", "あ[jump target=*b]\n*b\nい[exit]", "*b]"},
        StopCase{"IfWithoutEndif", "[if a=\"1 == 2\"]あ[exit]", "[endif]"},
        StopCase{"TextEndsWithoutLeavingTag", "あい\n", "終了"}, StopCase{"EmptyFile", "", "終了"}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return p.param.name; });

TEST_F(ScriptTest, MissingLabelOfLinkStopsPassage) {
  LoadScript(5, "あ");
  StartScenarioPassage(5);
  EXPECT_FALSE(FindLabel("gone"));
  EXPECT_EQ(g_frameNo, kSceneField);
  ASSERT_EQ(System().Messages().size(), 1u);
}

// An empty page already marked kStopped returns in silence, while the EmptyFile case above, a
// passage really started, must report.
TEST_F(ScriptTest, StepBeforeAnyPassageOnlyReturnsToField) {
  g_scriptPageLimit = PageLimit::kStopped;
  g_scriptPageEnd = 0;
  g_scriptPos = 0;
  StepScript();
  EXPECT_EQ(g_frameNo, kSceneField);
  EXPECT_TRUE(System().Messages().empty());
}

}  // namespace
}  // namespace pelmora::testing
