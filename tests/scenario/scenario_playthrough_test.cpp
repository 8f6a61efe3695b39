// Plays a small passage in the real game through the headless driver: the
// archive is packed with vazpack from a folder this test writes.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/game_folder.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

constexpr const char* kPassage =
    "*start\r\n"
    "湖の朝。[l]\r\n"
    "釣り竿を持って出かけよう。[l][ct]\r\n"
    "どこへ行く？\r\n"
    "[link target=*pier]桟橋[endlink]\r\n"
    "[link target=*shore]岸辺[endlink]\r\n"
    "[s]\r\n"
    "*pier\r\n"
    "桟橋に着いた。[l]\r\n"
    "[exit]\r\n"
    "*shore\r\n"
    "岸辺に着いた。[l]\r\n"
    "[exit]\r\n"
    "*white\r\n"
    "[image 0 layer=0 pos=center top=0]細い糸で釣りをする[l]\r\n"
    "[exit]\r\n";

class ScenarioPlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFolder folder(run_.Data());
    folder.WriteOnePassage(kPassage);
    ASSERT_TRUE(folder.Pack());
  }

  ::testing::AssertionResult Holds(const std::string& dump, const std::string& json) {
    return run_.Holds(dump, json);
  }

  HeadlessRun run_;
};

TEST_F(ScenarioPlaythroughTest, ClickThroughChooseALinkByPointingAndReturnToTheField) {
  const char* replay =
      "until 231 max 10\n"
      "passage 0\n"
      "frames 1\n"
      "state started.json\n"
      "frames 12\n"
      "state first_wait.json\n"
      "click\n"
      "frames 20\n"
      "click\n"
      "frames 30\n"
      "state links.json\n"
      "move 60 310\n"
      "frames 1\n"
      "state hover.json\n"
      "down\n"
      "frames 1\n"
      "up\n"
      "frames 12\n"
      "shot shore.png\n"
      "state chosen.json\n"
      "click\n"
      "frames 3\n"
      "state end.json\n";
  ASSERT_EQ(run_.Play(replay), 0) << run_.ReadOut("messages.txt");
  // Neither the pictures nor the passage were reported (later loading steps
  // may still miss files this small archive does not hold).
  const std::string messages = run_.ReadOut("messages.txt");
  EXPECT_EQ(messages.find(".bmp の読み込み失敗"), std::string::npos) << messages;
  EXPECT_EQ(messages.find(".png の読み込み失敗"), std::string::npos) << messages;
  EXPECT_EQ(messages.find("シナリオファイル"), std::string::npos) << messages;

  // A passage warped to steps at once, as after the click that starts it in the field.
  EXPECT_TRUE(Holds("started.json", R"("frameNo":221)"));
  EXPECT_TRUE(Holds("started.json", R"("running":1,"stopped":0,"linksPending":0)"));

  // [l] after four characters on the first line.
  EXPECT_TRUE(Holds("first_wait.json", R"("running":0)"));
  EXPECT_TRUE(Holds("first_wait.json", R"("page":"湖の朝。")"));
  EXPECT_TRUE(Holds("first_wait.json", R"("clickIcon":[194,200])"));

  // The next page offers two links, one per line, and stops.
  EXPECT_TRUE(Holds("links.json", R"("stopped":1,"linksPending":1)"));
  EXPECT_TRUE(Holds("links.json", R"("page":"どこへ行く？\u000a桟橋\u000a岸辺)"));
  EXPECT_TRUE(
      Holds("links.json", R"({"active":1,"hover":0,"label":"pier","rect":[50,245,122,290]})"));
  EXPECT_TRUE(
      Holds("links.json", R"({"active":1,"hover":0,"label":"shore","rect":[50,290,122,335]})"));
  EXPECT_TRUE(Holds("links.json", R"("linkCount":2)"));

  // The pointer's tip is on the second link; the small arrow lies below and right of it.
  EXPECT_TRUE(Holds("hover.json", R"("cursorSprite":[60,310,92,342])"));
  EXPECT_TRUE(Holds("hover.json", R"({"active":1,"hover":0,"label":"pier")"));
  EXPECT_TRUE(Holds("hover.json", R"({"active":1,"hover":1,"label":"shore")"));

  // The press chose it: the passage went on at its label.
  EXPECT_TRUE(Holds("chosen.json", R"("running":0,"stopped":0,"linksPending":0)"));
  EXPECT_TRUE(Holds("chosen.json", R"("page":"岸辺に着いた。")"));
  EXPECT_TRUE(Holds("chosen.json", R"("linkCount":0)"));
  EXPECT_TRUE(Holds("chosen.json", R"({"active":0,"hover":0,"label":"shore")"));

  EXPECT_TRUE(Holds("end.json", R"("frameNo":231)"));

  // The page text is white on the first text line and nowhere else in the text area.
  int width = 0, height = 0, channels = 0;
  const std::string shotPath = (run_.Out() / "shore.png").string();
  std::unique_ptr<stbi_uc, void (*)(void*)> shot(
      stbi_load(shotPath.c_str(), &width, &height, &channels, 3), stbi_image_free);
  ASSERT_TRUE(shot);
  ASSERT_EQ(width, 1024);
  const auto whiteIn = [&](int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const stbi_uc* p = shot.get() + (y * width + x) * 3;
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
      }
    }
    return count;
  };
  const int sevenCharacters = 7 * 36;
  EXPECT_GT(whiteIn(50, 200, 50 + sevenCharacters, 245), 500);
  EXPECT_EQ(whiteIn(50 + sevenCharacters, 200, 974, 245), 0);
  EXPECT_EQ(whiteIn(50, 245, 974, 718), 0);
}

// Over the lightest picture, the white strokes vanish and only their black
// shadow shows: each character must keep enough dark ink to be read.
TEST_F(ScenarioPlaythroughTest, TextKeepsItsContrastOverAWhitePicture) {
  const char* replay =
      "until 231 max 10\n"
      "passage 0 white\n"
      "frames 30\n"
      "shot white.png\n";
  ASSERT_EQ(run_.Play(replay), 0) << run_.ReadOut("messages.txt");

  int width = 0, height = 0, channels = 0;
  const std::string shotPath = (run_.Out() / "white.png").string();
  std::unique_ptr<stbi_uc, void (*)(void*)> shot(
      stbi_load(shotPath.c_str(), &width, &height, &channels, 3), stbi_image_free);
  ASSERT_TRUE(shot);
  ASSERT_EQ(width, 1024);
  const auto pixel = [&](int x, int y) { return shot.get() + (y * width + x) * 3; };
  // The picture is there below the band behind the text, and the band lies
  // behind the line: the margin right of the text is no longer the white picture.
  const stbi_uc* below = pixel(700, 300);
  ASSERT_EQ(below[0] + below[1] + below[2], 3 * 255);
  const stbi_uc* margin = pixel(700, 220);
  EXPECT_LT(margin[0] + margin[1] + margin[2], 3 * 200);

  // Each character's cell, moved by the shadow's offset: clearly dark pixels
  // make its shape. A missing, misplaced or greyed shadow leaves none.
  constexpr int kCharacters = 9;  // 細い糸で釣りをする
  constexpr int kShadowOffset = 2;
  constexpr int kDarkPixelsPerCharacter = 60;
  for (int c = 0; c < kCharacters; ++c) {
    const int left = 50 + 36 * c + kShadowOffset;
    const int top = 200 + kShadowOffset;
    int dark = 0;
    for (int y = top; y < top + 45; ++y) {
      for (int x = left; x < left + 36; ++x) {
        const stbi_uc* p = pixel(x, y);
        if (std::max({p[0], p[1], p[2]}) < 96) ++dark;
      }
    }
    EXPECT_GE(dark, kDarkPixelsPerCharacter) << "character " << c;
  }
}

}  // namespace
}  // namespace pelmora::testing
