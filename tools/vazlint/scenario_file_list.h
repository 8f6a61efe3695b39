#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::tools {

// Scenario/fileNameList.txt on disk: line n names scenario file n by its archive
// name ("./Scenario/NAME"), or holds NONE.
class ScenarioFileList {
 public:
  static ScenarioFileList Parse(const std::string& text, const std::filesystem::path& listPath);

  // The number of the file at `path`, or -1 when the list does not name it.
  int NumberOf(const std::filesystem::path& path) const;
  std::optional<std::filesystem::path> PathOf(int file) const;
  // Every named file, in number order.
  std::vector<std::filesystem::path> Paths() const;

 private:
  std::vector<std::optional<std::filesystem::path>> paths_;
};

}  // namespace pelmora::tools
