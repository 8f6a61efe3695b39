#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "core/services.h"
#include "platform/headless/headless_system.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

uint32_t Pattern(int x, int y) {
  return static_cast<uint32_t>(((x * 255 / 1023) << 16) | ((y * 255 / 767) << 8) | 0x40);
}

TEST(HeadlessDriverTest, FirstFrameShowsTheLoadingPicture) {
  HeadlessRun run;
  std::filesystem::create_directories(run.Data() / "CG");
  WriteBmp(run.Data() / "CG" / "NowLoading.bmp", 1024, 768, Pattern);
  ASSERT_EQ(run.Play("frames 1\nshot first.png\n"), 0);

  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> shot(
      stbi_load((run.Out() / "first.png").c_str(), &width, &height, &channels, 3), stbi_image_free);
  ASSERT_TRUE(shot);
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);
  int worst = 0;
  for (int y = 0; y < height; y += 7) {
    for (int x = 0; x < width; x += 5) {
      const stbi_uc* p = shot.get() + (y * width + x) * 3;
      const uint32_t want = Pattern(x, y);
      const int channel[3] = {static_cast<int>(want >> 16), static_cast<int>((want >> 8) & 0xFF),
                              static_cast<int>(want & 0xFF)};
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - channel[c]));
    }
  }
  EXPECT_LE(worst, 2);
  EXPECT_EQ(run.ReadOut("messages.txt").find("NowLoading"), std::string::npos);
}

TEST(HeadlessDriverTest, MissingLoadingPictureIsReportedAndTheRunEndsNormally) {
  HeadlessRun run;
  EXPECT_EQ(run.Play("frames 3\nstate s.json\n"), 0);
  EXPECT_NE(run.ReadOut("messages.txt").find("ERROR\tNowLoading.bmp の読み込み失敗\n"),
            std::string::npos);
  EXPECT_NE(run.ReadOut("s.json").find("\"frame\":3"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(run.Out() / "log.txt"));
}

TEST(HeadlessDriverTest, PlatformDiagnosticsGoToTheLogOfTheRunningSystem) {
  platform::HeadlessSystem system(0, [] { return nullptr; });
  {
    const GameSession session({&system, nullptr, nullptr}, {});
    platform::Log("no audio device: none here");
  }
  EXPECT_EQ(system.LogLines(), std::vector<std::string>{"no audio device: none here"});
  EXPECT_TRUE(system.Messages().empty()) << "a diagnostic is not shown to the player";
}

TEST(HeadlessDriverTest, DataFilesThatAreFifosAreReportedWithoutBlockingStartUp) {
  HeadlessRun run;
  std::filesystem::create_directories(run.Data() / "CG");
  std::filesystem::create_directories(run.Data() / "Sound");
  for (const char* name :
       {"VAZ.dat", "CG/NowLoading.bmp", "Sound/morning.ogg", "Sound/click.wav"}) {
    ASSERT_EQ(mkfifo((run.Data() / name).c_str(), 0600), 0) << name;
  }
  EXPECT_EQ(run.Play("until 231 max 50\nframes 2\n"), 0);
  const std::string messages = run.ReadOut("messages.txt");
  EXPECT_NE(messages.find("ERROR\tNowLoading.bmp の読み込み失敗\n"), std::string::npos);
  EXPECT_NE(messages.find("Error\t結合ファイルNot Found\n"), std::string::npos);
  EXPECT_NE(messages.find("\tOGGファイルの参照に失敗\n"), std::string::npos) << messages;
}

TEST(HeadlessDriverTest, AMissingOutFolderIsCreatedAndAnUnusableOneRefused) {
  HeadlessRun run;
  EXPECT_EQ(run.Play("frames 1\n", "--out " + (run.Out() / "new" / "deeper").string()), 0);
  for (const char* name : {"messages.txt", "audio.wav"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(run.Out() / "new" / "deeper" / name)) << name;
  }
  std::ofstream(run.Out() / "file") << "a file, not a folder";
  EXPECT_EQ(run.Play("frames 1\n", "--out " + (run.Out() / "file" / "sub").string()), 2);
}

TEST(HeadlessDriverTest, ExitStatusTellsHowTheReplayEnded) {
  struct Case {
    const char* name;
    const char* replay;
    const char* arguments;
    int status;
  };
  const Case cases[] = {
      {"replay to its end", "# comment\n\nframes 2\nuntil 231 max 5\n", "", 0},
      {"game quits by itself", "key escape\nframes 5\n", "", 0},
      {"unknown command", "frames 1\njump 3\n", "", 1},
      {"scene not reached", "until 241 max 10\n", "", 1},
      {"bad variable", "set e.50 1\n", "", 1},
      {"unusable argument", "frames 1\n", "--frame-ms fast", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRun run;
    EXPECT_EQ(run.Play(c.replay, c.arguments), c.status);
  }
}

TEST(HeadlessDriverTest, StateDumpFollowsTheVirtualClockAndTheScriptedPointer) {
  HeadlessRun run;
  ASSERT_EQ(run.Play("until 231\nmove 1000 -30\nwait 1000\nframes 1\nstate s.json\n",
                     "--tick-start 500 --frame-ms 10"),
            0);
  const std::string state = run.ReadOut("s.json");
  // The two loading frames ran before the wait: 500 + 2 × 10 + 1000 ms.
  EXPECT_NE(state.find("\"frameNo\":231"), std::string::npos) << state;
  EXPECT_NE(state.find("\"tickMs\":1520"), std::string::npos) << state;
  EXPECT_NE(state.find("\"pointerX\":1000,\"pointerY\":-30"), std::string::npos) << state;
}

}  // namespace
}  // namespace pelmora::testing
