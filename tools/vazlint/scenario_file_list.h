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
  // The 1-based line of the list text that names file `file`, or 0.
  int LineOf(int file) const;
  // Every named file, in number order.
  std::vector<std::filesystem::path> Paths() const;

  // A line that cannot name a file of the archive; it numbers no file.
  struct Problem {
    int line = 0;  // 1-based line of the list text
    std::string text;
  };
  const std::vector<Problem>& Problems() const { return problems_; }

 private:
  std::vector<std::optional<std::filesystem::path>> paths_;
  std::vector<int> lines_;  // for each file number
  std::vector<Problem> problems_;
};

}  // namespace pelmora::tools
