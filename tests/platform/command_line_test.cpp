/*
 * Feeds hand-built argument vectors to ParseCommandLine and checks the action, folders, flags and
 * problem text of the result. A table covers the choice of action; a second test combines options,
 * then passes none, and searches kUsageText for phrases players rely on.
 */
#include "platform/sdl/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora::platform {
namespace {

TEST(CommandLineTest, ArgumentsChooseWhatTheProgramDoes) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    const char* data;
    bool developer = false;
  };
  const Case cases[] = {
      {{}, Action::kPlay, nullptr},
      {{"--data", "/srv/game"}, Action::kPlay, "/srv/game"},
      {{"--dev"}, Action::kPlay, nullptr, true},
      {{"--dev", "--data", "/srv/game"}, Action::kPlay, "/srv/game", true},
      {{"--help"}, Action::kHelp, nullptr},
      {{"-h"}, Action::kHelp, nullptr},
      {{"--version"}, Action::kVersion, nullptr},
      {{"--version", "--help"}, Action::kHelp, nullptr},  // help wins wherever it stands
      {{"--data"}, Action::kUnusable, nullptr},
      {{"--data", ""}, Action::kUnusable, nullptr},
      {{"--fullscreen"}, Action::kUnusable, nullptr},
      {{"game"}, Action::kUnusable, nullptr},
      {{"--save-dir"}, Action::kUnusable, nullptr},
      {{"--save-dir", ""}, Action::kUnusable, nullptr},
  };
  for (const Case& c : cases) {
    // The program's name takes the first slot, so the empty row is parsed with a count of 1 and
    // {"--data"} with a count of 2 and no value after the option.
    std::vector<const char*> argv{"pelmora"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(testing::Message() << "arguments: " << c.arguments.size());
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.action, c.action);
    // A null data means the row makes no claim about the folder, so line.data is not checked
    // there.
    if (c.data != nullptr) {
      // Fatal, because the next line dereferences the optional; a failure here also ends the
      // remaining rows.
      ASSERT_TRUE(line.data.has_value());
      EXPECT_EQ(*line.data, c.data);
    }
    // The problem text is filled exactly when the action is kUnusable; help and version must leave
    // it empty.
    EXPECT_EQ(line.problem.empty(), c.action != Action::kUnusable);
    EXPECT_EQ(line.developer, c.developer);
  }
}

TEST(CommandLineTest, SaveFolderAndNewGame) {
  const char* argv[] = {"pelmora", "--new-game", "--save-dir", "/tmp/saves", "--data", "/srv"};
  const CommandLine line = ParseCommandLine(6, argv);
  EXPECT_EQ(line.action, CommandLine::Action::kPlay);
  EXPECT_TRUE(line.newGame);
  EXPECT_EQ(line.saveDir, std::filesystem::path("/tmp/saves"));
  const char* plain[] = {"pelmora"};
  const CommandLine none = ParseCommandLine(1, plain);
  EXPECT_FALSE(none.newGame);
  EXPECT_FALSE(none.saveDir.has_value());
  const std::string usage = kUsageText;
  for (const char* named : {"--save-dir DIR", "--new-game", "settings.ini", "[ and ]", "M mutes"}) {
    EXPECT_NE(usage.find(named), std::string::npos) << named;
  }
}

}  // namespace
}  // namespace pelmora::platform
