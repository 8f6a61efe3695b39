// Plays a small passage in the real game through the headless driver: the
// archive is packed with vazpack from a folder this test writes.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/text/cp932_text.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;

std::string ToCp932(const std::string& utf8) {
  const platform::TextConversion stored = platform::Utf8ToCp932(utf8);
  EXPECT_TRUE(stored.invalidOffsets.empty()) << utf8;
  return stored.text;
}

void WriteText(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Dark pictures, so the only near-white pixels on screen are the page text.
uint32_t DarkRed(int, int) { return 0x600000; }
uint32_t DarkGreen(int, int) { return 0x006000; }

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
    "[exit]\r\n";

class ScenarioPlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = run_.Data() / "source";
    for (const char* picture :
         {"X/textback.bmp", "CG/cursor.bmp", "CG/click.bmp", "CG/selectback.bmp", "X/mapchip.bmp",
          "CG/hera.bmp", "CG/bro.bmp", "X/fire.png", "CG/datebutton.png", "CG/num.png",
          "CG/fishing1.bmp", "CG/fishing2.bmp", "CG/fishing3.bmp", "CG/fishing4.bmp",
          "CG/fishing5.bmp"}) {
      fs::create_directories((source / picture).parent_path());
      WriteBmp(source / picture, 64, 64, DarkRed);
    }
    WriteText(source / "Data" / "fish.dat", "fish\r\n10 " + ToCp932("フナ") + " 100\r\n0\r\n");
    WriteText(source / "Scenario" / "fileNameList.txt", "./Scenario/walk.txt\r\n");
    WriteText(source / "Scenario" / "walk.txt", ToCp932(kPassage));
    fs::create_directories(run_.Data() / "CG");
    WriteBmp(run_.Data() / "CG" / "NowLoading.bmp", 1024, 768, DarkGreen);
    const std::string pack = std::string(VAZPACK_PATH) + " pack " + source.string() + " " +
                             (run_.Data() / "VAZ.dat").string() + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0);
  }

  // True when the state dump holds this exact piece of JSON.
  ::testing::AssertionResult Holds(const std::string& dump, const std::string& json) {
    const std::string text = run_.ReadOut(dump);
    if (text.find(json) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dump << " lacks " << json << "\n" << text;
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
      "move 60 380\n"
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

  // The cursor picture lies above and right of the pointer: only the second link is under it.
  EXPECT_TRUE(Holds("hover.json", R"("cursorSprite":[60,316,124,380])"));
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

}  // namespace
}  // namespace pelmora::testing
