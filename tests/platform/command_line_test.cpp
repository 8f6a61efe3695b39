#include "platform/sdl/command_line.h"

#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"pelmora"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(testing::Message() << "arguments: " << c.arguments.size());
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.action, c.action);
    if (c.data != nullptr) {
      ASSERT_TRUE(line.data.has_value());
      EXPECT_EQ(*line.data, c.data);
    }
    EXPECT_EQ(line.problem.empty(), c.action != Action::kUnusable);
    EXPECT_EQ(line.developer, c.developer);
  }
}

}  // namespace
}  // namespace pelmora::platform
