/*
 * Plays short replay scripts through the headless driver and checks the exit status together with
 * the files the run leaves: screenshots, state dumps, messages, the log and the recorded WAV.
 * HeadlessRun gives a test its data and output folders, so input files are put in place before
 * Play is called and results are read after it returns. RunningDriver instead spawns the process
 * directly and keeps its pid, which the signal test needs while the driver is still running. One
 * test skips the driver and uses HeadlessSystem within the test process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// Red rises from 0 to 255 across the width and green from 0 to 255 down the height, over a
// constant blue of 0x40. The corner (1023, 767) gives 0xFFFF40 and (0, 0) gives 0x000040, so a
// mirrored, shifted or channel-swapped picture shows up as wrong colours.
uint32_t Pattern(int x, int y) {
  return static_cast<uint32_t>(((x * 255 / 1023) << 16) | ((y * 255 / 767) << 8) | 0x40);
}

TEST(HeadlessDriverTest, FirstFrameShowsTheLoadingPicture) {
  HeadlessRun run;
  std::filesystem::create_directories(run.Data() / "CG");
  WriteBmp(run.Data() / "CG" / "NowLoading.bmp", 1024, 768, Pattern);
  ASSERT_EQ(run.Play("frames 1\nshot first.png\n"), 0);

  int width = 0, height = 0, channels = 0;
  // The last argument asks for three channels whatever the PNG holds, which is why the loop below
  // steps 3 bytes per pixel. `channels` receives the count in the file and is not used.
  std::unique_ptr<stbi_uc, void (*)(void*)> shot(
      stbi_load((run.Out() / "first.png").c_str(), &width, &height, &channels, 3), stbi_image_free);
  ASSERT_TRUE(shot);
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);
  int worst = 0;
  // Steps of 7 and 5 sample 110 rows of 205 pixels, enough to follow both ramps without reading
  // the whole picture.
  for (int y = 0; y < height; y += 7) {
    for (int x = 0; x < width; x += 5) {
      const stbi_uc* p = shot.get() + (y * width + x) * 3;
      const uint32_t want = Pattern(x, y);
      const int channel[3] = {static_cast<int>(want >> 16), static_cast<int>((want >> 8) & 0xFF),
                              static_cast<int>(want & 0xFF)};
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - channel[c]));
    }
  }
  // The bound is on the single worst channel of the sampled pixels, so one misplaced pixel fails
  // the test, while rounding by up to 2 of 255 is accepted.
  EXPECT_LE(worst, 2);
  EXPECT_EQ(run.ReadOut("messages.txt").find("NowLoading"), std::string::npos);
}

// The data folder gets no CG/NowLoading.bmp here. The failure becomes a message to the player, and
// the run still plays its three frames and exits with 0.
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
    // The inner scope ends the session before the log is read, while `system`, declared outside
    // it, outlives the session that points to it.
    const GameSession session({{&system, nullptr, nullptr}, {}, {}, false});
    platform::Log("no audio device: none here");
  }
  EXPECT_EQ(system.LogLines(), std::vector<std::string>{"no audio device: none here"});
  EXPECT_TRUE(system.Messages().empty()) << "a diagnostic is not shown to the player";
}

// Opening a FIFO for reading normally waits until some process opens it for writing. Nobody does
// so here, so a loader that simply opened one of these files would hang the run.
TEST(HeadlessDriverTest, DataFilesThatAreFifosAreReportedWithoutBlockingStartUp) {
  HeadlessRun run;
  std::filesystem::create_directories(run.Data() / "CG");
  std::filesystem::create_directories(run.Data() / "Sound");
  for (const char* name :
       {"VAZ.dat", "CG/NowLoading.bmp", "Sound/morning.ogg", "Sound/click.wav"}) {
    ASSERT_EQ(mkfifo((run.Data() / name).c_str(), 0600), 0) << name;
  }
  // `until` fails the replay when the scene is not reached within `max` frames, so status 0 also
  // proves that start-up got to scene 231 within 50 frames.
  EXPECT_EQ(run.Play("until 231 max 50\nframes 2\n"), 0);
  const std::string messages = run.ReadOut("messages.txt");
  EXPECT_NE(messages.find("ERROR\tNowLoading.bmp の読み込み失敗\n"), std::string::npos);
  EXPECT_NE(messages.find("Error\t結合ファイルNot Found\n"), std::string::npos);
  EXPECT_NE(messages.find("\tOGGファイルの参照に失敗\n"), std::string::npos) << messages;
  // An unusable archive is said once, not again by every loader that needs it.
  EXPECT_EQ(messages.find("結合ファイルNot Found"), messages.rfind("結合ファイルNot Found"));
  EXPECT_EQ(messages.find("textback.bmp"), std::string::npos) << messages;
}

// Both "new" and "deeper" are absent, so the driver has to make more than one level. In the second
// half a regular file stands where a parent folder is needed, and the driver refuses with 2, its
// status for unusable arguments.
TEST(HeadlessDriverTest, AMissingOutFolderIsCreatedAndAnUnusableOneRefused) {
  HeadlessRun run;
  EXPECT_EQ(run.Play("frames 1\n", "--out " + (run.Out() / "new" / "deeper").string()), 0);
  for (const char* name : {"messages.txt", "audio.wav"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(run.Out() / "new" / "deeper" / name)) << name;
  }
  std::ofstream(run.Out() / "file") << "a file, not a folder";
  EXPECT_EQ(run.Play("frames 1\n", "--out " + (run.Out() / "file" / "sub").string()), 2);
}

// Status 0 means that the replay reached its end or the game quit by itself, 1 that a replay line
// was malformed or could not be carried out, and 2 that a command-line argument was unusable.
TEST(HeadlessDriverTest, ExitStatusTellsHowTheReplayEnded) {
  struct Case {
    const char* name;
    const char* replay;
    const char* arguments;
    int status;
  };
  // Many cases sit just past a limit: 3600001 ms is one over an hour and 32768 is one over the
  // largest 16-bit axis value, while -32768 is accepted. 4294967296 is 2^32, which would become a
  // wait of 0 if it were cut to 32 bits before the range check.
  const Case cases[] = {
      {"replay to its end", "# comment\n\nframes 2\nuntil 231 max 5\n", "", 0},
      {"game quits by itself", "key escape\nframes 5\n", "", 0},
      {"keys a page knows", "key space\nframes 1\nkey enter\nframes 1\n", "", 0},
      {"a key the driver cannot press", "key q\n", "", 1},
      {"unknown command", "frames 1\njump 3\n", "", 1},
      {"scene not reached", "until 241 max 10\n", "", 1},
      {"bad variable", "set e.50 1\n", "", 1},
      {"unusable argument", "frames 1\n", "--frame-ms fast", 2},
      {"byte-order mark before the first line",
       "\xEF\xBB\xBF"
       "frames 1\n",
       "", 0},
      {"wait beyond an hour", "wait 3600001\n", "", 1},
      {"wait that would wrap", "wait 4294967296\n", "", 1},
      {"set value beyond 32 bits", "set s.3 99999999999\n", "", 1},
      {"set value at the 32-bit ends", "set s.3 -2147483648\nset e.0 2147483647\n", "", 0},
      {"move beyond any screen", "move 100001 0\n", "", 1},
      {"frame longer than a second", "frames 1\n", "--frame-ms 1001", 2},
      {"frame that wraps the clock", "frames 2\n", "--frame-ms 4294967295", 2},
      {"recording beyond an hour", "frames 1\n", "--audio-seconds 3601", 2},
      {"replay that is a folder", "", "--replay /tmp", 2},
      {"the pad's verbs",
       "pad connect\npad press dpup\npad release dpup\npad axis righty -32768\n"
       "pad axis leftx 32767\npad disconnect\n",
       "", 0},
      {"a pad button SDL does not name", "pad connect\npad press select\n", "", 1},
      {"a pad axis beyond its range", "pad connect\npad axis lefty 32768\n", "", 1},
      {"a pad verb without its argument", "pad press\n", "", 1},
      {"a pad pressed before it is plugged in", "pad press a\n", "", 1},
      {"a pad plugged in twice", "pad connect\npad connect\n", "", 1},
      {"a pad pulled out that is not there", "pad disconnect\n", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folders, so no output of an earlier case is seen by a later one.
    HeadlessRun run;
    EXPECT_EQ(run.Play(c.replay, c.arguments), c.status);
  }
}

// Takes the highest byte first and shifts it up, so the bytes 10 B1 02 00 give 0x0002B110, which
// is 176400. The cast to uint8_t keeps a negative char from spreading its sign bits, and at()
// throws instead of reading past a file that is too short.
uint32_t LittleEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

TEST(HeadlessDriverTest, AudioWavStopsAtItsLimitAndAFailedWriteEndsTheRun) {
  // One second kept of a run of three: 44 header bytes and 176,400 of samples.
  HeadlessRun capped;
  ASSERT_EQ(capped.Play("frames 1\nwait 3000\nframes 1\n", "--audio-seconds 1"), 0);
  const std::string wav = capped.ReadOut("audio.wav");
  ASSERT_EQ(wav.size(), 44u + 176400u);
  // The RIFF size at offset 4 leaves out the first 8 bytes, here 176444 - 8 = 176436, and the size
  // at offset 40 counts the samples alone. Both have to match what was kept, not the three seconds
  // that were played.
  EXPECT_EQ(LittleEndian32(wav, 4), wav.size() - 8);
  EXPECT_EQ(LittleEndian32(wav, 40), 176400u);
  EXPECT_NE(
      capped.ReadOut("log.txt").find("audio.wav: the recording stops here, at its limit of 1 s"),
      std::string::npos)
      << capped.ReadOut("log.txt");

  // A full disk: the replay ends at once, with status 1, and the rest is still written.
  HeadlessRun full;
  // Writes to /dev/full fail with "no space left on device". The link has to be there before the
  // driver opens its recording.
  std::filesystem::create_symlink("/dev/full", full.Out() / "audio.wav");
  EXPECT_EQ(full.Play("frames 1\nwait 3000\nframes 100000\nstate never.json\n"), 1);
  // The state line comes after 100000 frames, so the missing file shows that the replay stopped
  // and did not merely report the failure at its end.
  EXPECT_FALSE(std::filesystem::exists(full.Out() / "never.json"));
  EXPECT_NE(full.ReadOut("log.txt").find("audio.wav: cannot be written"), std::string::npos);
}

// The driver started by hand (not through the shell), so that a signal reaches it.
class RunningDriver {
 public:
  RunningDriver(const HeadlessRun& run, const std::filesystem::path& replay) {
    // Named strings keep the c_str() pointers in argv valid until posix_spawn has returned;
    // temporaries would be gone by then.
    const std::string data = run.Data().string(), out = run.Out().string(), path = replay.string();
    const char* argv[] = {PELMORA_HEADLESS_PATH, "--data",   data.c_str(), "--out",
                          out.c_str(),           "--replay", path.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  // Also runs when a failed ASSERT leaves the test early, so no driver is left running its endless
  // replay. waitpid collects the killed process so that it does not stay a zombie.
  ~RunningDriver() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status, or -1 when the driver has not ended within the time.
  int WaitForExit(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // The pid may be reused once the process has been collected, so it is cleared to keep the
        // destructor from killing a stranger. Pid() then returns 0, and kill() on 0 would signal
        // the test's whole process group, so signals must be sent before waiting.
        pid_ = 0;
        // A driver that dies of the signal itself also gives -1, so a status of 128 plus the
        // signal shows that it exited on its own terms.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(20000);
    }
    return -1;
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

TEST(HeadlessDriverTest, StopSignalsEndTheRunPromptlyWithItsOutputsWritten) {
  struct Case {
    const char* name;
    int signal;
    bool fromFifo;  // blocked reading the replay rather than busy running frames
  };
  const Case cases[] = {
      {"SIGTERM while running frames", SIGTERM, false},
      {"SIGINT while running frames", SIGINT, false},
      {"SIGTERM while waiting for the next line", SIGTERM, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRun run;
    const std::filesystem::path replay = run.Out() / "replay";
    // The appearance of started.json tells the test that the driver is past start-up and working
    // through the replay, so the signal does not arrive too early.
    const std::string start = "frames 1\nstate started.json\n";
    int writer = -1;
    if (c.fromFifo) {
      ASSERT_EQ(mkfifo(replay.c_str(), 0600), 0);
    } else {
      std::ofstream(replay) << start << "frames 100000000\n";
    }
    RunningDriver driver(run, replay);
    if (c.fromFifo) {
      // Opening a FIFO for writing waits for a reader, so this has to follow the launch of the
      // driver. The descriptor stays open until the driver has ended, because closing it sooner
      // would give the driver an end of file and finish the replay normally.
      writer = open(replay.c_str(), O_WRONLY);
      ASSERT_GE(writer, 0);
      ASSERT_EQ(write(writer, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    }
    // Waits at most 1000 × 20 ms, about 20 seconds, before the assertion below gives up.
    for (int i = 0; i < 1000 && !std::filesystem::exists(run.Out() / "started.json"); ++i) {
      usleep(20000);
    }
    ASSERT_TRUE(std::filesystem::exists(run.Out() / "started.json"));
    kill(driver.Pid(), c.signal);
    // SIGTERM is 15 and SIGINT is 2, so the expected statuses are 143 and 130.
    EXPECT_EQ(driver.WaitForExit(std::chrono::seconds(20)), 128 + c.signal);
    if (writer >= 0) close(writer);
    EXPECT_TRUE(std::filesystem::exists(run.Out() / "messages.txt"));
    EXPECT_TRUE(std::filesystem::exists(run.Out() / "log.txt"));
    const std::string wav = run.ReadOut("audio.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(LittleEndian32(wav, 40), wav.size() - 44) << "the header counts every sample";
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
  // The pointer keeps the scripted -30 although it lies above the picture; it is not clamped to
  // the screen.
  EXPECT_NE(state.find("\"pointerX\":1000,\"pointerY\":-30"), std::string::npos) << state;
}

}  // namespace
}  // namespace pelmora::testing
