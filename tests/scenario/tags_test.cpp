/*
 * Runs short scripts through the engine and checks what their tags leave in the global state:
 * picture layers, link slots, the current file, the scene, the music and the page text. A test
 * loads its scripts, starts a passage, steps a counted number of times or up to a named tag, and
 * then reads the globals. The image and jump tags are driven by case tables, the others by single
 * tests.
 */
#include <cstring>
#include <ostream>
#include <string>

#include "app/input.h"
#include "core/scene_numbers.h"
#include "data/picture_slots.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"
#include "script_test_support.h"
#include "sound/sound_front_end.h"

namespace pelmora::testing {
namespace {

struct Rect {
  float left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

// Corners 0 and 2 lie opposite each other, top left and bottom right, so these two give the whole
// rectangle.
Rect QuadRect(const ScreenQuad& quad) {
  return {quad.corner[0].x, quad.corner[0].y, quad.corner[2].x, quad.corner[2].y};
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Rect; without
// it a failure would show raw bytes.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

struct ImageCase {
  const char* name;
  std::string tag;
  int layer;
  // When false, picture and rect are not compared, so such cases leave them at 0 and {}.
  bool visible;
  int picture;
  Rect rect;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ImageTest : public ScriptTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageTest, PlacesPictureOnLayer) {
  const ImageCase& c = GetParam();
  // The sizes differ, so a picture taken from the wrong slot shows up in the rectangle.
  g_pictureSlots[1] = {nullptr, 300, 150};
  g_pictureSlots[2] = {nullptr, 400, 600};
  LoadScript(0, c.tag + "[exit]");
  StartScenarioPassage(0);
  // One step runs the whole image tag. [exit] stays ahead, since running it would hide the layers
  // again.
  Steps(1);
  const PictureLayer& layer = g_layers[c.layer];
  EXPECT_EQ(layer.visible, c.visible ? 1 : 0);
  if (c.visible) {
    EXPECT_EQ(layer.picture, c.picture);
    EXPECT_EQ(QuadRect(layer.quad), c.rect);
  }
  EXPECT_EQ(PageText(), "") << "the tag is removed from the page";
}

// Picture 2 is 400 wide, so centering it between 312 and 712 means the middle of a 1024-pixel
// width: (1024 - 400) / 2 = 312. Attributes take effect in written order, so of left and
// pos=center the later one decides. The lambda makes the case names part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Images, ImageTest,
    ::testing::Values(
        ImageCase{"CenteredThenTop",
                  "[image 2 layer=0 pos=center top=200]",
                  0,
                  true,
                  2,
                  {312, 200, 712, 800}},
        ImageCase{"LayerBaseChangesNothing", "[image 2 layer=base]", 0, false, 0, {}},
        ImageCase{"OtherPosValueIgnored", "[image 1 pos=left]", 0, true, 1, {0, 0, 300, 150}},
        ImageCase{
            "LeftAfterCenterWins", "[image 2 pos=center left=10]", 0, true, 2, {10, 0, 410, 600}},
        ImageCase{
            "CenterAfterLeftWins", "[image 2 left=10 pos=center]", 0, true, 2, {312, 0, 712, 600}},
        ImageCase{"UnknownAttributePassedOver",
                  "[image 1 alpha=5 layer=3 top=7]",
                  3,
                  true,
                  1,
                  {0, 7, 300, 157}},
        ImageCase{"PictureOutOfRange", "[image 10 layer=2]", 2, false, 0, {}},
        ImageCase{"LayerOutOfRange", "[image 1 layer=10]", 0, false, 0, {}}),
    [](const ::testing::TestParamInfo<ImageCase>& p) { return p.param.name; });

TEST_F(ScriptTest, ChoiceFillsLinkSlotsAndStops) {
  LoadScript(0,
             "[link target=*yes]はい[endlink]\n"
             "あいう[link target=*no]いいえ[endlink]\n"
             "[link other=*x]ね[endlink]\n[l][s]");
  // The third link has no target attribute. It still takes a slot and becomes active, but the
  // label already there is left as it is.
  std::strcpy(g_linkSlots[2].label, "kept");
  StartScenarioPassage(0);
  ASSERT_TRUE(StepToTag("s"));
  EXPECT_EQ(g_scriptRunning, 1) << "[l] does not wait while links are pending";
  // StepToTag stopped in front of [s]; this step runs it and sets g_scriptStopped.
  Steps(1);
  EXPECT_EQ(g_scriptStopped, 1);
  EXPECT_EQ(g_linksPending, 1);
  EXPECT_EQ(g_linkCount, 3);
  // Lines are 45 high from 200 down, characters 36 wide from 50. The second rectangle spans six
  // characters, 50 + 6 * 36 = 266, so text in front of a link on its line belongs to the rectangle
  // too.
  const Rect expected[] = {{50, 200, 122, 245}, {50, 245, 266, 290}, {50, 290, 86, 335}};
  const char* labels[] = {"yes", "no", "kept"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_linkSlots[i].active, 1) << i;
    EXPECT_STREQ(g_linkSlots[i].label, labels[i]) << i;
    EXPECT_EQ(QuadRect(g_linkSlots[i].quad), expected[i]) << i;
  }
  EXPECT_EQ(PageText(), "はい\nあいういいえ\nね\n");
}

TEST_F(ScriptTest, EleventhLinkHasNoEffect) {
  std::string script;
  // Labels a0 to a10: the ten slots take a0 to a9, and a10 finds none.
  for (int i = 0; i < 11; ++i) script += "[link target=*a" + std::to_string(i) + "]あ[endlink]\n";
  LoadScript(0, script + "[s]");
  StartScenarioPassage(0);
  ASSERT_TRUE(StepToTag("s"));
  EXPECT_EQ(g_linkCount, 10);
  EXPECT_STREQ(g_linkSlots[9].label, "a9");
}

TEST_F(ScriptTest, LongLinkLabelIsCut) {
  LoadScript(0, "[link target=*" + std::string(300, 'x') + "]あ[endlink]\n[s]");
  StartScenarioPassage(0);
  ASSERT_TRUE(StepToTag("s"));
  // std::string reads up to the 0, so this also shows that the label is terminated after 255
  // characters.
  EXPECT_EQ(std::string(g_linkSlots[0].label), std::string(255, 'x'));
}

struct JumpCase {
  const char* name;
  std::string file1;
  int expectedFile;
  std::string page;  // what shows when the step position reaches [exit]
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpTest : public ScriptTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, ContinuesAtLabel) {
  const JumpCase& c = GetParam();
  LoadScript(1, c.file1);
  // File 2 begins with [exit], so a jump that landed at its start instead of at a label would show
  // an empty page.
  LoadScript(2, "[exit]\n*b\nに[exit]\n*c\nほ[exit]");
  StartScenarioPassage(1);
  ASSERT_TRUE(StepToTag("exit"));
  EXPECT_EQ(g_currentScenario, c.expectedFile);
  EXPECT_EQ(PageText(), c.page);
  EXPECT_TRUE(System().Messages().empty());
}

// The order inside the tag matters: with the file number first the label is looked up in file 2,
// with the target first in the current file. Of two targets the first one counts. A jump to a
// label starts a new page, so the character shown before it is gone.
INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpTest,
    ::testing::Values(
        JumpCase{"FileBeforeTarget", "あ[jump 2 target=\"*b\"]", 2, "に"},
        JumpCase{"LaterTargetsIgnored", "あ[jump 2 target=\"*c\" target=\"*b\"]", 2, "ほ"},
        JumpCase{"NamedFileNumber", "あ[jump file=2 target=\"*c\"]", 2, "ほ"},
        JumpCase{"SameFile", "あ[jump target=\"*b\"]\n*b\nい[exit]", 1, "い"},
        // The label is found in file 1; its next page then comes from file 2 at the
        // same place.
        JumpCase{"FileAfterTarget", "[jump target=\"*b\" 2]\n*b\nい[ct]\nろ[exit]", 2, "に"},
        JumpCase{"WithoutTargetMovesNextPage", "あ[jump 2][ct]\nい[exit]", 2, "ほ"}),
    [](const ::testing::TestParamInfo<JumpCase>& p) { return p.param.name; });

TEST_F(ScriptTest, ExitHidesPicturesAndReturnsToField) {
  g_pictureSlots[1] = {nullptr, 10, 10};
  LoadScript(0, "[image 1 layer=4]あ[exit]");
  g_input.leftDown = 1;
  StartScenarioPassage(0);
  // Three steps: the image tag, one character, then [exit].
  Steps(3);
  EXPECT_EQ(g_frameNo, kSceneField);
  EXPECT_EQ(g_layers[4].visible, 0);
  EXPECT_EQ(g_input.leftDown, 0);
  EXPECT_EQ(PageText(), "あ[exit]") << "the tag stays in the window";
}

TEST_F(ScriptTest, ClickWaitStopsRunningWithoutLinks) {
  LoadScript(0, "あ[l]い[exit]");
  StartScenarioPassage(0);
  // One step for the character, one for [l]. With no link pending, [l] clears g_scriptRunning; in
  // the choice test above it stays 1.
  Steps(2);
  EXPECT_EQ(g_scriptRunning, 0);
  EXPECT_EQ(PageText(), "あ");
}

}  // namespace
}  // namespace pelmora::testing

namespace pelmora::testing {
namespace {

// Without a mixer no channel holds a track: the tag must leave the music alone.
TEST_F(ScriptTest, PlayBgmOfAnEmptyChannelLeavesTheMusicAsItIs) {
  // Both hold 1, so a tag that took channel 5 would show in either of them.
  g_requestedMusic = 1;
  g_currentMusic = 1;
  LoadScript(0, "[playbgm 5][exit]");
  StartScenarioPassage(0);
  Steps(1);
  EXPECT_EQ(g_requestedMusic, 1);
  EXPECT_EQ(g_currentMusic, 1);
}

}  // namespace
}  // namespace pelmora::testing
