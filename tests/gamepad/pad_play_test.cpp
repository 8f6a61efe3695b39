// The pad in the real game through the headless driver's virtual pad, which
// takes SDL's game-controller path as a pad on a cable does: plugging in and
// out, the pointer, the d-pad's jumps between question marks and links, and A.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/flat_map.h"
#include "support/game_folder.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

// Two question marks, the left one opening passage 1, the right one passage 2.
constexpr const char* kObjects =
    "2\r\n"
    "1 1 16 0 20 2 2 2 0 1\r\n"
    "1 1 48 0 20 2 2 2 0 2\r\n";

// Each link's label in the state dump is its target without the star, so *left and *right come
// back as "left" and "right" in the link test. The line under *right is the page that test expects
// after choosing the second link.
constexpr const char* kChoice =
    "*start\r\n"
    "どっち？\r\n"
    "[link target=*left]ひだり[endlink]\r\n"
    "[link target=*right]みぎ[endlink]\r\n"
    "[s]\r\n"
    "*left\r\n"
    "左へ行った。[l][exit]\r\n"
    "*right\r\n"
    "右へ行った。[l][exit]\r\n";

class PadPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFolder folder(run_.Data());
    WriteFlatMap(folder, kObjects);
    // A passage's number is its place in this list counted from 0. NONE takes place 0, so the left
    // mark's 1 opens one.txt and the right mark's 2 opens choice.txt. Changing the order here
    // means changing the last numbers in kObjects too.
    folder.Write("Scenario/fileNameList.txt",
                 "NONE\r\n./Scenario/one.txt\r\n./Scenario/choice.txt\r\n");
    folder.Write("Scenario/one.txt", ToCp932("いち[l][exit]\r\n"));
    folder.Write("Scenario/choice.txt", ToCp932(kChoice));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no replay runs on a
    // half-made game folder.
    ASSERT_TRUE(folder.Pack());
  }

  // Searches the dump as plain text and takes the first place where the key has a whole number.
  // Without one it gives -1, so a test that expects a position of 0 or more also fails when the
  // field is missing. The key goes into the pattern as it is, so it must be a plain word.
  int Number(const std::string& dump, const std::string& key) {
    std::smatch match;
    // The match keeps iterators into this string, so the string needs a name and must live until
    // match[1] has been read.
    const std::string text = run_.ReadOut(dump);
    if (!std::regex_search(text, match, std::regex("\"" + key + "\":(-?[0-9]+)"))) return -1;
    return std::stoi(match[1]);
  }

  HeadlessRun run_;
};

// Press and release each get a frame of their own, so the game can see the button down and then
// up. One tap therefore takes two frames of the replay.
std::string Tap(const std::string& button) {
  return "pad press " + button + "\nframes 1\npad release " + button + "\nframes 1\n";
}

TEST_F(PadPlayTest, APadPluggedInOrOutWorksAtOnceWithANoticeAndWithoutOneNothingChanges) {
  const std::string replay =
      "until 231 max 10\nframes 2\nstate none.json\n"
      "pad connect\nframes 1\nstate connected.json\n" +
      Tap("dpright") + "frames 1\nstate jumped.json\n" +
      "pad disconnect\nframes 1\nstate gone.json\n"
      "pad connect\nframes 1\nstate again.json\n";
  ASSERT_EQ(run_.Play(replay), 0) << run_.ReadOut("messages.txt");
  // Taken before the first pad connect, this is the state the later dumps are measured against: no
  // pad, no notice, no rumble.
  EXPECT_TRUE(
      run_.Holds("none.json", R"("pad":{"connected":false,"lastInputFromPad":false,"rumbles":0})"));
  EXPECT_TRUE(run_.Holds("none.json", R"("notice":"")"));
  EXPECT_TRUE(run_.Holds("connected.json", R"("pad":{"connected":true)"));
  EXPECT_TRUE(run_.Holds("connected.json", R"("notice":"ゲームパッドがつながりました")"));
  EXPECT_GT(Number("jumped.json", "pointerX"), 0) << "the pad works from its first press";
  EXPECT_TRUE(run_.Holds("jumped.json", R"("lastInputFromPad":true)"));
  EXPECT_TRUE(run_.Holds("gone.json", R"("pad":{"connected":false)"));
  EXPECT_TRUE(run_.Holds("gone.json", R"("notice":"ゲームパッドが外れました")"));
  EXPECT_TRUE(run_.Holds("again.json", R"("pad":{"connected":true)"));
  // The replay's first line waits for this same number, so plugging in, jumping, unplugging and
  // plugging in again have left the game where it was.
  EXPECT_TRUE(run_.Holds("again.json", R"("frameNo":231)"));
}

TEST_F(PadPlayTest, TheStickMovesThePointerFasterTheLongerItIsHeldAndTheMouseTakesItBack) {
  const std::string replay =
      "until 231 max 10\npad connect\nmove 300 400\nframes 2\n"
      "pad axis leftx 2000\npad axis lefty -2000\nframes 5\nstate dead.json\n"
      "pad axis leftx 32767\npad axis lefty 0\nframes 5\nstate first.json\n"
      "frames 5\nstate second.json\n"
      "pad axis leftx 0\nframes 5\nstate stopped.json\n"
      "move 100 120\nframes 1\nstate mouse.json\n";
  ASSERT_EQ(run_.Play(replay), 0) << run_.ReadOut("messages.txt");
  EXPECT_EQ(Number("dead.json", "pointerX"), 300) << "inside the dead zone";
  EXPECT_EQ(Number("dead.json", "pointerY"), 400);
  // Both distances cover five frames, so they compare as speeds. If the dumps said 310 and then
  // 335, first would be 10 and second 335 - 300 - 10 = 25.
  const int first = Number("first.json", "pointerX") - 300;
  const int second = Number("second.json", "pointerX") - 300 - first;
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first) << "the pointer speeds up while the stick is held";
  EXPECT_EQ(Number("second.json", "pointerY"), 400);
  // The stick was let go right after second.json, so five more frames must add nothing to the
  // distance already covered.
  EXPECT_EQ(Number("stopped.json", "pointerX"), 300 + first + second);
  EXPECT_EQ(Number("mouse.json", "pointerX"), 100);
  EXPECT_EQ(Number("mouse.json", "pointerY"), 120);
}

// The hint lines name the pad's buttons from its first press on (its A's click
// in the field is no use of the mouse), and the keys again after a key.
TEST_F(PadPlayTest, TheMenusHintNamesThePadsButtonsUntilAKeyIsPressed) {
  // Escape opens the menu with the keys' hint, and the first B closes it. The second B opens it
  // again, now with the pad's hint, and the third closes it so that A clicks in the field. The
  // last Escape hands the hint back to the keys.
  const std::string replay =
      "until 231 max 10\npad connect\nframes 2\nkey escape\nframes 1\n"
      "state keys.json\n" +
      Tap("b") + "state closed.json\n" + Tap("b") + "state pad.json\n" + Tap("b") + Tap("a") +
      "frames 1\nstate clicked.json\n" + "key escape\nframes 1\nstate back.json\n";
  ASSERT_EQ(run_.Play(replay), 0) << run_.ReadOut("messages.txt");
  EXPECT_TRUE(run_.Holds("keys.json", R"("hint":"Enter：決定　Esc：戻る")"));
  EXPECT_TRUE(run_.Holds("closed.json", R"("hint":"")")) << "B closed the menu";
  EXPECT_TRUE(run_.Holds("pad.json", R"("hint":"A：決定　B：戻る")"));
  EXPECT_TRUE(run_.Holds("clicked.json", R"("lastInputFromPad":true)")) << "A's click is the pad's";
  EXPECT_TRUE(run_.Holds("back.json", R"("lastInputFromPad":false)"));
}

TEST_F(PadPlayTest, TheDpadJumpsBetweenQuestionMarksInScreenOrderAndAOpensOne) {
  struct Case {
    const char* presses;
    int passage;
  };
  // Right from the top-left corner reaches the left mark, then the right one;
  // left goes round to the right one at once.
  for (const Case& c : {Case{"dpright", 1}, Case{"dpright dpright", 2}, Case{"dpleft", 2},
                        Case{"dpright dpright dpright", 1}}) {
    // The corner lies left of both marks, so the first jump does not depend on where an earlier
    // case left the pointer.
    std::string replay = "until 231 max 10\npad connect\nmove 0 0\nframes 2\n";
    std::string presses = c.presses;
    // Splits the presses at the spaces. For "dpright dpright" the first word ends at 7 and the
    // next starts at 8; there find gives npos, which min cuts to the length 15, and at = 16 ends
    // the loop.
    for (size_t at = 0; at < presses.size();) {
      const size_t end = std::min(presses.find(' ', at), presses.size());
      replay += Tap(presses.substr(at, end - at)) + "frames 1\n";
      at = end + 1;
    }
    replay += "state pointed.json\n" + Tap("a") + "frames 1\nstate opened.json\n";
    ASSERT_EQ(run_.Play(replay), 0) << run_.ReadOut("messages.txt");
    EXPECT_TRUE(run_.Holds("opened.json", R"("frameNo":221)")) << c.presses;
    EXPECT_TRUE(run_.Holds("opened.json", "\"currentScenario\":" + std::to_string(c.passage)))
        << c.presses;
  }
}

TEST_F(PadPlayTest, InAPassageTheDpadGoesFromLinkToLinkAndAChoosesOne) {
  // One dpleft from the corner goes round to the right mark, whose passage 2 is the one with the
  // links. The 30 frames after A give the passage time to show them before choice.json is written.
  const std::string replay = "until 231 max 10\npad connect\nmove 0 0\nframes 2\n" + Tap("dpleft") +
                             "frames 1\n" + Tap("a") + "frames 30\n" + "state choice.json\n" +
                             Tap("dpdown") + "frames 1\n" + "state first.json\n" + Tap("dpdown") +
                             "frames 1\n" + "state second.json\n" + Tap("a") +
                             "frames 30\nstate chosen.json\n";
  ASSERT_EQ(run_.Play(replay), 0) << run_.ReadOut("messages.txt");
  EXPECT_TRUE(run_.Holds("choice.json", R"("linkCount":2)"));
  EXPECT_TRUE(run_.Holds("first.json", R"("links":[{"active":1,"hover":1,"label":"left")"))
      << run_.ReadOut("first.json");
  // Both links stay active and only the hover moves on, so the first one is checked for having
  // lost it as well as the second for having gained it.
  EXPECT_TRUE(run_.Holds("second.json", R"("links":[{"active":1,"hover":0,"label":"left")"));
  EXPECT_TRUE(run_.Holds("second.json", R"({"active":1,"hover":1,"label":"right")"));
  EXPECT_TRUE(run_.Holds("chosen.json", R"("page":"右へ行った。")")) << run_.ReadOut("chosen.json");
}

}  // namespace
}  // namespace pelmora::testing
