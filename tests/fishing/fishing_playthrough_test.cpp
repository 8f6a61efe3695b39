// A cast in the real game through the headless driver, on an archive this test
// packs: the wait, a bite, reeling by pointer strokes, the catch page and the
// way back to the field.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>
#include <string>

#include "data/resource_catalogue.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;

// Each fishing picture in its own colour, so a screenshot tells which one is shown.
constexpr uint32_t kFloatStill = 0x2050C0, kFloatBobbing = 0x20C050, kReelBent = 0xC05020,
                   kReelStraight = 0xC0C020, kCaughtFish = 0xA020A0;
uint32_t Dark(int, int) { return 0x202020; }
uint32_t FloatStill(int, int) { return kFloatStill; }
uint32_t FloatBobbing(int, int) { return kFloatBobbing; }
uint32_t ReelBent(int, int) { return kReelBent; }
uint32_t ReelStraight(int, int) { return kReelStraight; }
uint32_t CaughtFish(int, int) { return kCaughtFish; }

class FishingPlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = run_.Data() / "source";
    fs::create_directories(source / "X");
    fs::create_directories(source / "CG");
    // Every picture the catalogue loads, dark unless the fishing scene draws it below.
    for (const CataloguePicture& picture : CataloguePictures()) {
      WriteBmp(source / picture.entry, 64, 64, Dark);
    }
    WriteBmp(source / "CG/fishing1.bmp", 64, 64, FloatStill);
    WriteBmp(source / "CG/fishing2.bmp", 64, 64, FloatBobbing);
    WriteBmp(source / "CG/fishing3.bmp", 64, 64, ReelBent);
    WriteBmp(source / "CG/fishing4.bmp", 64, 64, ReelStraight);
    // Tall enough to show below the band behind the catch line.
    WriteBmp(source / "CG/fishing5.bmp", 64, 160, CaughtFish);
    for (int fish = 0; fish < 10; ++fish) {
      WriteBmp(source / ("CG/fish" + std::to_string(fish) + ".bmp"), 64, 160, CaughtFish);
    }
    WriteFile(source / "Data/fish.dat", ToCp932("FISH\r\n0 タナゴ 8\r\n3 フナ 300\r\n0\r\n"));
    WriteFile(source / "Scenario/fileNameList.txt",
              "./Scenario/rod.txt\r\nNONE\r\nNONE\r\nNONE\r\nNONE\r\nNONE\r\n"
              "./Scenario/nobite.txt\r\n");
    WriteFile(source / "Scenario/rod.txt", ToCp932("竿を投げた。[rodcast]\r\n"));
    WriteFile(source / "Scenario/nobite.txt", ToCp932("釣れなかった。[l][exit]\r\n"));
    ASSERT_EQ(PackArchive(source, run_.Data() / "VAZ.dat"), 0);
    WriteSilentWave(run_.Data() / "Sound/shake.wav");
    WriteSilentWave(run_.Data() / "Sound/get.wav");
  }

  // The colour of a screenshot's pixel as 0xRRGGBB.
  uint32_t Pixel(const std::string& shot, int x, int y) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> image(
        stbi_load((run_.Out() / shot).c_str(), &width, &height, &channels, 3), stbi_image_free);
    if (!image || x >= width || y >= height) return 0xFFFFFFFF;
    const stbi_uc* p = image.get() + (y * width + x) * 3;
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }

  HeadlessRun run_;
};

TEST_F(FishingPlaythroughTest, MorningCastBitesReelsAndBringsTheCatchBackToTheField) {
  const char* replay =
      "until 231 max 10\n"
      "frames 1\n"
      "state field_start.json\n"
      "set s.2 3\n"
      "passage 0\n"
      "frames 10\n"
      "state cast.json\n"
      "shot wait.png\n"
      "wait 20000\n"
      "frames 1\n"
      "state bite.json\n"
      "move 500 400\nframes 1\n"
      "move 500 300\nframes 1\n"
      "move 500 500\nframes 1\n"
      "move 500 200\nframes 1\n"
      "move 500 600\nframes 1\n"
      "frames 5\n"
      "state reeled.json\n"
      "shot reel.png\n"
      "wait 20000\n"
      "frames 2\n"
      "state catch.json\n"
      "frames 40\n"
      "state page.json\n"
      "shot page.png\n"
      "click\n"
      "frames 3\n"
      "state field.json\n";
  // This start tick's first phase change gives a dry morning, and the cast's roll a bite.
  ASSERT_EQ(run_.Play(replay, "--tick-start 20000000"), 0) << run_.ReadOut("messages.txt");
  const std::string messages = run_.ReadOut("messages.txt");
  EXPECT_EQ(messages.find("fishing"), std::string::npos) << messages;

  // [rodcast] used up one cast; the first field frame made it morning, when fish bite.
  EXPECT_TRUE(run_.Holds("field_start.json", R"("dayPhase":0)"));
  EXPECT_TRUE(run_.Holds("cast.json", R"("frameNo":241)"));
  EXPECT_TRUE(run_.Holds("cast.json", R"("subState":0,"pictureIndex":0,"hooked":1,"reelCount":0)"));
  EXPECT_TRUE(run_.Holds("cast.json", R"("sVars":[0,0,2,)"));
  EXPECT_EQ(Pixel("wait.png", 512, 400), kFloatStill);

  EXPECT_TRUE(run_.Holds("bite.json", R"("subState":1)"));
  EXPECT_TRUE(run_.Holds("bite.json", R"("currentMusic":5,"requestedMusic":5)"));

  // Up, down, up, down: four reversals, a shake sound on each downward stroke.
  EXPECT_TRUE(run_.Holds("reeled.json", R"("reelCount":4)"));
  EXPECT_TRUE(run_.Holds("reeled.json", R"("reelDirection":0)"));
  EXPECT_TRUE(run_.Holds("reeled.json", R"("effectsPlayed":[2,2])"));
  const uint32_t reeling = Pixel("reel.png", 512, 400);
  EXPECT_TRUE(reeling == kReelBent || reeling == kReelStraight) << std::hex << reeling;

  // Four reversals catch the second fish: (4 - 3) × 1.67 × 2 + 300 grams, to the morning music.
  EXPECT_TRUE(run_.Holds("catch.json", R"("frameNo":221)"));
  EXPECT_TRUE(run_.Holds("catch.json", R"("sVars":[0,303,2,)"));
  EXPECT_TRUE(run_.Holds("catch.json", R"("currentMusic":0,"requestedMusic":0)"));
  EXPECT_TRUE(run_.Holds("page.json", R"("page":"フナ（３０３ｇ）が釣れた。")"));
  EXPECT_TRUE(run_.Holds("page.json", R"("layers":[{"visible":1,"picture":2,)"));
  EXPECT_TRUE(run_.Holds("page.json", R"("effectsPlayed":[7])"));
  EXPECT_EQ(Pixel("page.png", 500, 320), kCaughtFish);

  EXPECT_TRUE(run_.Holds("field.json", R"("frameNo":231)"));
  EXPECT_TRUE(run_.Holds("field.json", R"("sVars":[0,303,2,)"));
}

TEST_F(FishingPlaythroughTest, APadReelsWithItsSticksAndRumblesAtTheBiteAndTheCatch) {
  // Every stick position between two frames counts: up, down, up, a wobble too
  // small to be a turn, on up to the top, down to the bottom and up to the
  // centre make five strokes in one frame; then the right stick makes one more.
  const char* replay =
      "until 231 max 10\n"
      "pad connect\n"
      "frames 1\n"
      "set s.2 3\n"
      "passage 0\n"
      "frames 10\n"
      "pad axis lefty -20000\n"
      "frames 1\n"
      "pad axis lefty 0\n"
      "frames 1\n"
      "state waiting.json\n"
      "wait 20000\n"
      "frames 1\n"
      "state bite.json\n"
      "pad axis lefty -20000\n"
      "pad axis lefty 20000\n"
      "pad axis lefty -20000\n"
      "pad axis lefty -14000\n"
      "pad axis lefty -32768\n"
      "pad axis lefty 32767\n"
      "pad axis lefty 0\n"
      "frames 1\n"
      "state quick.json\n"
      "pad axis righty 32767\n"
      "frames 1\n"
      "state reeled.json\n"
      "wait 20000\n"
      "frames 2\n"
      "state catch.json\n";
  ASSERT_EQ(run_.Play(replay, "--tick-start 20000000"), 0) << run_.ReadOut("messages.txt");
  EXPECT_TRUE(run_.Holds("waiting.json", R"("reelCount":0)")) << "strokes before the bite are lost";
  EXPECT_TRUE(run_.Holds("waiting.json", R"("rumbles":0)"));
  EXPECT_TRUE(run_.Holds("bite.json", R"("subState":1)"));
  EXPECT_TRUE(run_.Holds("bite.json", R"("rumbles":1)"));
  EXPECT_TRUE(run_.Holds("quick.json", R"("reelCount":5)")) << run_.ReadOut("quick.json");
  EXPECT_TRUE(run_.Holds("quick.json", R"("effectsPlayed":[2])")) << "one shake a frame";
  EXPECT_TRUE(run_.Holds("reeled.json", R"("reelCount":6)")) << "the right stick reels too";
  EXPECT_TRUE(run_.Holds("reeled.json", R"("effectsPlayed":[2])"));
  EXPECT_TRUE(run_.Holds("catch.json", R"("frameNo":221)"));
  EXPECT_TRUE(run_.Holds("catch.json", R"("rumbles":2)"));
}

}  // namespace
}  // namespace pelmora::testing
