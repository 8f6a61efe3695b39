// The reader's tools in the real game through the headless driver, on a small
// archive this test packs: the hidden text window, skipping across runs with
// read.dat, and the history held over the field and kept in the save.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "support/game_folder.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

// The walk from *start makes three pages: two lines up to [ct], the question with its link, and
// the arrival at the pier. No link leads to *white; a replay starts there by name to get a single
// line over a white picture.
constexpr const char* kWalk =
    "*start\r\n"
    "湖の朝。[l]\r\n"
    "釣り竿を持って出かけよう。[l][ct]\r\n"
    "どこへ行く？\r\n"
    "[link target=*pier]桟橋[endlink]\r\n"
    "[s]\r\n"
    "*pier\r\n"
    "桟橋に着いた。[l]\r\n"
    "[exit]\r\n"
    "*white\r\n"
    "[image 0 layer=0 pos=center top=0]細い糸で釣りをする[l]\r\n"
    "[exit]\r\n";

// From the start of the walk to the field, through its one link.
constexpr const char* kReadTheWalk =
    "passage 0\n"
    "frames 40\n"
    "click\n"
    "frames 40\n"
    "click\n"
    "frames 40\n"
    "move 60 260\n"
    "click\n"
    "frames 20\n"
    "click\n"
    "frames 5\n";

// Each test packs kWalk as a small game and plays replay scripts against it, then reads the state
// dumps and screenshots the replay asked for. All runs of one test share the folder saves_, so a
// later run finds the save, the settings and the read.dat that an earlier one left.
class ReaderPlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFolder folder(run_.Data());
    folder.WriteOnePassage(kWalk);
    ASSERT_TRUE(folder.Pack());
    // The folder is made before the first run because some tests put a read.dat of their own in it
    // before they play.
    saves_ = run_.Out().parent_path() / "saves";
    std::filesystem::create_directories(saves_);
  }

  int Play(const std::string& replay, const std::string& arguments = "") {
    return run_.Play(replay, "--save-dir " + saves_.string() + " " + arguments);
  }
  ::testing::AssertionResult Holds(const std::string& dump, const std::string& json) {
    return run_.Holds(dump, json);
  }
  // Takes the first whole number stored under the key in a dump. A key that is not found gives -1,
  // just as a stored -1 does.
  int64_t Number(const std::string& dump, const std::string& key) {
    std::smatch match;
    const std::string text = run_.ReadOut(dump);
    if (!std::regex_search(text, match, std::regex("\"" + key + "\":(-?[0-9]+)"))) return -1;
    return std::stoll(match[1]);
  }
  using Picture = std::unique_ptr<stbi_uc, void (*)(void*)>;
  // Asks for three channels whatever the file holds, which Brightness relies on. A picture that
  // cannot be loaded comes back null, so callers check it before reading pixels.
  Picture Shot(const std::string& name) {
    int width = 0, height = 0, channels = 0;
    const std::string path = (run_.Out() / name).string();
    return Picture(stbi_load(path.c_str(), &width, &height, &channels, 3), stbi_image_free);
  }
  // Sums red, green and blue, from 0 for black to 765 for white. The row length is fixed at 1024
  // pixels: (700, 220) starts at byte (220 * 1024 + 700) * 3 = 677940.
  static int Brightness(const Picture& shot, int x, int y) {
    const stbi_uc* p = shot.get() + (y * 1024 + x) * 3;
    return p[0] + p[1] + p[2];
  }

  HeadlessRun run_;
  std::filesystem::path saves_;
};

TEST_F(ReaderPlaythroughTest, HiddenTextShowsThePictureAndTheClickThatShowsItTurnsNoPage) {
  // Hides the text with H and shows it with a click, then hides it with the middle button and
  // shows it with Space. The state is dumped after each change, so that each way in and out is
  // checked by itself.
  const char* replay =
      "until 231 max 10\n"
      "passage 0 white\n"
      "frames 30\n"
      "shot shown.png\n"
      "key h\n"
      "frames 2\n"
      "shot hidden.png\n"
      "state hidden.json\n"
      "frames 30\n"
      "click\n"
      "frames 2\n"
      "state shown-again.json\n"
      "middleclick\n"
      "state hidden-by-button.json\n"
      "key space\n"
      "frames 2\n"
      "state shown-by-key.json\n";
  ASSERT_EQ(Play(replay), 0) << run_.ReadOut("messages.txt");
  EXPECT_TRUE(Holds("hidden.json", R"("hidden":true)"));
  const Picture shown = Shot("shown.png");
  const Picture hidden = Shot("hidden.png");
  ASSERT_TRUE(shown && hidden);
  // The band and the text's shadow darken the picture; hidden, it is white throughout.
  EXPECT_LT(Brightness(shown, 700, 220), 3 * 200);
  int dark = 0;
  // The area is where the text window lies, and a pixel counts as dark below 750 of 765. Counting
  // first gives one failure message instead of one for each of the 67480 pixels.
  for (int y = 190; y < 260; ++y) {
    for (int x = 30; x < 994; ++x) dark += Brightness(hidden, x, y) < 3 * 250 ? 1 : 0;
  }
  EXPECT_EQ(dark, 0) << "no band, text or click icon over the picture";

  // Scene 221 is the scenario and running 0 is a click wait. Had the click or the Space key also
  // turned the page, the passage would have gone on to [exit] and the field, scene 231.
  for (const char* dump : {"shown-again.json", "shown-by-key.json"}) {
    EXPECT_TRUE(Holds(dump, R"("hidden":false)")) << dump;
    EXPECT_TRUE(Holds(dump, R"("frameNo":221)")) << dump;
    EXPECT_TRUE(Holds(dump, R"("running":0)")) << dump << ": still at its click wait";
    EXPECT_TRUE(Holds(dump, R"("page":"細い糸で釣りをする")")) << dump;
  }
  EXPECT_TRUE(Holds("hidden-by-button.json", R"("hidden":true)"));
}

TEST_F(ReaderPlaythroughTest, SkippingPassesWhatAnEarlierGameReadAndStopsAtNewText) {
  // The first run reads the walk to its end in the field and must leave read.dat behind, since the
  // next run learns only from that file what was read.
  ASSERT_EQ(Play("until 231 max 10\n" + std::string(kReadTheWalk) + "state read.json\n"), 0);
  EXPECT_TRUE(Holds("read.json", R"("frameNo":231)"));
  ASSERT_TRUE(std::filesystem::exists(saves_ / "read.dat"));

  // A new game keeps what was read: held Ctrl runs to the choice.
  ASSERT_EQ(
      Play("until 231 max 10\nhold ctrl\npassage 0\nframes 5\nstate skipped.json\n", "--new-game"),
      0);
  // Five frames are too few to write these pages at reading speed, so reaching the choice shows
  // that both click waits before it were skipped.
  EXPECT_TRUE(Holds("skipped.json", R"("stopped":1)"));
  // Held Ctrl still counts as skipping at the choice, whereas Tab's skipping is switched off when
  // it halts.
  EXPECT_TRUE(Holds("skipped.json", R"("skipping":true)"));

  // Text never read stops skipping at its first click wait...
  std::filesystem::remove(saves_ / "read.dat");
  // With read.dat gone every wait is unread again, so the first page must still be showing after
  // twenty frames.
  ASSERT_EQ(Play("until 231 max 10\nkey tab\npassage 0\nframes 20\nstate unread.json\n"), 0);
  EXPECT_TRUE(Holds("unread.json", R"("running":0)"));
  EXPECT_TRUE(Holds("unread.json", R"("page":"湖の朝。")"));
  EXPECT_TRUE(Holds("unread.json", R"("skipping":false)")) << "Tab's skipping has stopped";

  // ... unless the reader skips unread text too.
  std::filesystem::remove(saves_ / "read.dat");
  // The run before may have written read.dat again, which is why it was removed a second time:
  // only this setting can now explain passing the waits. The temporary stream closes at the end of
  // the statement, so the file is complete before the game starts.
  std::ofstream(saves_ / "settings.ini") << "skip_unread=1\n";
  ASSERT_EQ(Play("until 231 max 10\nhold ctrl\npassage 0\nframes 5\nstate unread-too.json\n"), 0);
  EXPECT_TRUE(Holds("unread-too.json", R"("stopped":1)"));
}

TEST_F(ReaderPlaythroughTest, ADamagedReadFileIsReportedOnceAndMovedAside) {
  std::ofstream(saves_ / "read.dat") << "pelmora-read 1\n0=12\nchecksum=00000000\n";
  ASSERT_EQ(Play("until 231 max 10\nframes 2\n"), 0);
  const std::string messages = run_.ReadOut("messages.txt");
  size_t boxes = 0;
  // Counts the message boxes by the title and tab that begin each one in the log. The search
  // resumes one character further on, so it moves past each match.
  for (size_t at = messages.find("Pelmora\t"); at != std::string::npos;
       at = messages.find("Pelmora\t", at + 1)) {
    ++boxes;
  }
  EXPECT_EQ(boxes, 1u) << messages;
  EXPECT_NE(messages.find("read.dat.bad"), std::string::npos) << messages;
  // The damaged file is moved and not copied: the new name exists and the old one is gone, even
  // after the game has ended.
  EXPECT_TRUE(std::filesystem::exists(saves_ / "read.dat.bad"));
  EXPECT_FALSE(std::filesystem::exists(saves_ / "read.dat"));
}

TEST_F(ReaderPlaythroughTest, TheHistoryHoldsTheFieldAndTravelsInTheSave) {
  // The wheel opens the history over the field. It then stays open for 600 frames, about ten
  // seconds at 60 frames a second, before Escape closes it.
  const std::string replay = "until 231 max 10\n" + std::string(kReadTheWalk) +
                             "state field.json\n"
                             "wheel 1\n"
                             "frames 1\n"
                             "state open.json\n"
                             "frames 600\n"
                             "shot backlog.png\n"
                             "state held.json\n"
                             "key escape\n"
                             "frames 2\n"
                             "state closed.json\n";
  ASSERT_EQ(Play(replay, "--new-game"), 0) << run_.ReadOut("messages.txt");
  EXPECT_TRUE(Holds("field.json", R"("backlogPages":3)"));
  EXPECT_TRUE(Holds("open.json", R"("backlogOpen":true)"));
  EXPECT_TRUE(Holds("held.json", R"("backlogOpen":true)"));
  EXPECT_TRUE(Holds("held.json", R"("frameNo":231)"));
  // Both dumps are taken with the history open, 600 frames apart, so the game clock must read the
  // same in each.
  EXPECT_EQ(Number("held.json", "tickMs"), Number("open.json", "tickMs")) << "the clock stands";
  // This compares with the dump from before the history was opened, so opening it must not have
  // started a new phase of the day either.
  EXPECT_EQ(Number("held.json", "lastPhaseChange"), Number("field.json", "lastPhaseChange"));
  EXPECT_TRUE(Holds("closed.json", R"("backlogOpen":false)")) << "Escape closed the history";
  EXPECT_TRUE(Holds("closed.json", R"("frameNo":231)")) << "and not the game";

  // This run has no --new-game and plays no passage, so the three pages can only have come from
  // the save.
  ASSERT_EQ(Play("until 231 max 10\nframes 1\nstate resumed.json\n"), 0);
  EXPECT_TRUE(Holds("resumed.json", R"("resumedDay":1)"));
  EXPECT_TRUE(Holds("resumed.json", R"("backlogPages":3)"));
}

}  // namespace
}  // namespace pelmora::testing
