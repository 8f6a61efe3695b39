#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pelmora::platform {
namespace {

// A scratch folder for one start of the real game binary.
class GameStart {
 public:
  GameStart() {
    char pattern[] = "/tmp/pelmora-start-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  ~GameStart() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& Root() const { return root_; }

  // Runs the game with `environment` prefixed (env arguments) on the data
  // folder; ends it with SIGTERM after `seconds`, with SIGKILL 10 s later.
  // Returns the status of `timeout`: the game's own, 124 when it was stopped.
  int Run(const std::string& environment, const std::filesystem::path& data, int seconds) {
    const std::string command = "env " + environment + " timeout -k 10 " + std::to_string(seconds) +
                                " " + PELMORA_GAME_PATH + " --data " + data.string() +
                                " > /dev/null 2> " + (root_ / "stderr").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stderr() const {
    std::ifstream in(root_ / "stderr");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path root_;
};

TEST(GameStartTest, AGameThatCannotStartSaysWhyOnStderrAndFails) {
  struct Case {
    const char* name;
    const char* environment;
    bool archive;  // the data folder holds a VAZ.dat
    int seconds;   // before SIGTERM
    int status;
    const char* stderrHolds;
  };
  constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const Case cases[] = {
      // SDL would fall back to a driver that shows nothing and run unseen for ever.
      {"no display", kNoDisplay, true, 30, 1, "no display: neither an X nor a Wayland display"},
      {"no data and no display", kNoDisplay, false, 30, 1, "The game data (VAZ.dat"},
      // A driver that shows nothing, asked for by name: the message goes to
      // stderr and nothing waits for a click on a box nobody can see.
      {"no data, offscreen asked for", "SDL_VIDEODRIVER=offscreen", false, 30, 1,
       "The game data (VAZ.dat"},
      {"no data, dummy asked for", "SDL_VIDEODRIVER=dummy", false, 30, 1, "The game data (VAZ.dat"},
      // A driver asked for by name is used, and SIGTERM still ends the game.
      // The archive's message comes after the loading picture's: the first box did not wait.
      {"offscreen asked for", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", true, 8,
       124, "pelmora: Error: 結合ファイルNot Found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameStart start;
    const std::filesystem::path data = start.Root() / "data";
    std::filesystem::create_directories(data);
    if (c.archive) std::ofstream(data / "VAZ.dat") << "not an archive";
    EXPECT_EQ(start.Run(c.environment, data, c.seconds), c.status);
    EXPECT_NE(start.Stderr().find(c.stderrHolds), std::string::npos) << start.Stderr();
  }
}

}  // namespace
}  // namespace pelmora::platform
