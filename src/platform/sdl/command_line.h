#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pelmora::platform {

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kUnusable };
  Action action = Action::kPlay;
  std::optional<std::filesystem::path> data;
  bool developer = false;  // --dev: the script author's keys (F1 reloads everything)
  std::optional<std::filesystem::path> saveDir;
  bool newGame = false;
  std::string problem;  // what made the arguments unusable
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

extern const char* const kUsageText;

}  // namespace pelmora::platform
