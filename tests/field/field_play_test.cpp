// The field played through the headless driver on a small map this test writes:
// pointing and clicking starts passages, and the display shows the counters.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../sound/sound_test_support.h"
#include "core/d3dx_math.h"
#include "support/flat_map.h"
#include "support/game_folder.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

// A night fire with a question mark hidden behind it in table order, and a
// question mark on its own.
constexpr const char* kObjects =
    "3\r\n"
    "2 1 20 0 20 2 2 2 0 2\r\n"
    "1 1 20 0 20 2 2 2 0 1\r\n"
    "1 1 44 0 20 2 2 2 0 1\r\n";

struct Pixel {
  int x, y;
};

// Where the game's fixed camera shows a point of the map.
Pixel ScreenPointOf(const Vector3& point) {
  const Matrix view = MatrixLookAtLH({32, 80, -62}, {32, 0, 32}, {0, 1, 0});
  const Matrix projection = MatrixPerspectiveFovLH(0.2617994f, 4.0f / 3.0f, 1, 200);
  const Vector3 clip = Vec3TransformCoord(point, MatrixMultiply(view, projection));
  return {static_cast<int>(std::lround((clip.x + 1) * 512)),
          static_cast<int>(std::lround((1 - clip.y) * 384))};
}

std::string Move(const Pixel& p) {
  return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class FieldPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFolder folder(run_.Data());
    WriteFlatMap(folder, kObjects);
    folder.Write("Scenario/fileNameList.txt",
                 "NONE\r\n./Scenario/question.txt\r\n./Scenario/fire.txt\r\n");
    folder.Write("Scenario/question.txt", "Q[l][exit]\r\n");
    folder.Write("Scenario/fire.txt", "F[l][exit]\r\n");
    const std::string click = AsString(MakeToneWave(22050, 1, 0.05, 440));
    folder.WriteLoose("Sound/click.wav", click);
    folder.WriteLoose("Sound/talk.wav", click);
    folder.WritePicture("CG/num.png", 64, 48, GlyphColour);
    ASSERT_TRUE(folder.Pack());
  }

  // Each cell of the 16 x 3 glyph atlas has a colour of its own.
  static uint32_t GlyphColour(int x, int y) {
    const auto column = static_cast<uint32_t>(x / 4);
    const auto row = static_cast<uint32_t>(y / 16);
    return ((column * 16 + 8) << 16) | ((row * 80 + 40) << 8) | 200;
  }

  ::testing::AssertionResult Holds(const std::string& dump, const std::string& json) {
    const std::string text = run_.ReadOut(dump);
    if (text.find(json) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dump << " lacks " << json;
  }

  HeadlessRun run_;
};

TEST_F(FieldPlayTest, ClickingAQuestionMarkStartsItsPassageInTheFirstFrameOfThePress) {
  const std::string replay = "until 231 max 10\nframes 2\n" + Move(ScreenPointOf({44, 0, 20})) +
                             "frames 2\nstate pointed.json\n"
                             "down\nframes 1\nstate pressed.json\n"
                             "frames 1\nstate started.json\n";
  ASSERT_EQ(run_.Play(replay), 0);
  EXPECT_TRUE(Holds("pointed.json", "\"frameNo\":231"));
  // The button is read at the start of the frame but decoded after the field's
  // updates, so the field sees the press one frame later.
  EXPECT_TRUE(Holds("pressed.json", "\"frameNo\":231"));
  EXPECT_TRUE(Holds("pressed.json", "\"effectsPlayed\":[]"));
  EXPECT_TRUE(Holds("started.json", "\"frameNo\":221"));
  EXPECT_TRUE(Holds("started.json", "\"currentScenario\":1"));
  EXPECT_TRUE(Holds("started.json", "\"effectsPlayed\":[0,1]"));
}

TEST_F(FieldPlayTest, AFireOutsideTheNightDoesNothingAndHidesWhatIsBehindIt) {
  // The first field frame turns the night into morning or rain, never night.
  const std::string replay = "until 231 max 10\nframes 2\n" + Move(ScreenPointOf({20, 0, 20})) +
                             "frames 2\nstate pointed.json\nclick\nframes 3\nstate after.json\n";
  ASSERT_EQ(run_.Play(replay), 0);
  EXPECT_FALSE(Holds("pointed.json", "\"dayPhase\":3"));
  EXPECT_TRUE(Holds("after.json", "\"frameNo\":231"));
  EXPECT_TRUE(Holds("after.json", "\"effectsPlayed\":[0]")) << "only the click sounds";
}

TEST_F(FieldPlayTest, TheDisplayShowsTheLowDigitsOfEachCounter) {
  const std::string replay =
      "until 231 max 10\nframes 2\nset s.1 1234567\nset s.2 105\nset s.3 42\nframes 1\n"
      "shot hud.png\n";
  ASSERT_EQ(run_.Play(replay), 0);
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> shot(
      stbi_load((run_.Out() / "hud.png").c_str(), &width, &height, &channels, 3), stbi_image_free);
  ASSERT_TRUE(shot);
  ASSERT_EQ(width, 1024);
  const auto glyphAt = [&](int x, int y, int row) {
    const stbi_uc* p = shot.get() + (y * width + x) * 3;
    const int column = (p[0] - 8 + 8) / 16;
    std::ostringstream where;
    where << "pixel " << x << ", " << y << " is " << int{p[0]} << " " << int{p[1]} << " "
          << int{p[2]};
    EXPECT_NEAR(p[1], row * 80 + 40, 3) << where.str();
    EXPECT_NEAR(p[0], column * 16 + 8, 3) << where.str();
    return column;
  };
  // Counter A: six digits, units rightmost, each quad 60 px left of the next.
  std::string counterA;
  for (int i = 0; i < 6; ++i) counterA += std::to_string(glyphAt(665 + 60 * i, 40, 2));
  EXPECT_EQ(counterA, "234567");
  EXPECT_EQ(std::to_string(glyphAt(935, 720, 1)) + std::to_string(glyphAt(985, 720, 1)), "05");
  EXPECT_EQ(std::to_string(glyphAt(100, 90, 0)) + std::to_string(glyphAt(180, 90, 0)), "42");
  EXPECT_EQ(glyphAt(260, 90, 0), 10) << "the day glyph";
  EXPECT_EQ(glyphAt(830, 720, 2), 12) << "the counter-B icon";
  EXPECT_EQ(glyphAt(890, 725, 2), 11) << "the counter-B sign";
}

}  // namespace
}  // namespace pelmora::testing
