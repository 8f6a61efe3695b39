#include "scenario_file_list.h"

#include <algorithm>
#include <string_view>

#include "data/archive_format.h"
#include "data/scenario_file_list.h"
#include "scenario/script_state.h"

namespace fs = std::filesystem;

namespace pelmora::tools {

namespace {

// The archive name as a path on disk: it is relative to the data folder, which
// holds the list's own folder; a file found beside the list also counts.
fs::path ResolveEntry(std::string name, const fs::path& listPath) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.starts_with("./")) name.erase(0, 2);
  const fs::path listFolder = listPath.parent_path();
  const fs::path inDataFolder = listFolder.parent_path() / name;
  std::error_code error;
  if (fs::exists(inDataFolder, error)) return inDataFolder;
  return listFolder / fs::path(name).filename();
}

fs::path Normal(const fs::path& path) {
  std::error_code error;
  const fs::path normal = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : normal;
}

}  // namespace

ScenarioFileList ScenarioFileList::Parse(const std::string& text, const fs::path& listPath) {
  // The game's own splitting rules, so the checker numbers files as the game does.
  std::string buffer = text;
  ScenarioFileList list;
  for (const char* line : SplitScenarioFileList(buffer.data())) {
    if (static_cast<int>(list.paths_.size()) == kScenarioSlots) break;
    const std::string_view name = line;
    const int lineNumber =
        static_cast<int>(std::count(static_cast<const char*>(buffer.data()), line, '\n')) + 1;
    list.lines_.push_back(lineNumber);
    if (IsUnusedScenarioLine(line) || name.empty()) {
      list.paths_.emplace_back();
    } else if (name.size() >= kArchiveNameBytes) {
      // The game looks the name up in the archive, which cannot hold it.
      list.problems_.push_back({lineNumber, "a name of " + std::to_string(name.size()) +
                                                " bytes; archive names have at most " +
                                                std::to_string(kArchiveNameBytes - 1)});
      list.paths_.emplace_back();
    } else {
      list.paths_.emplace_back(ResolveEntry(std::string(name), listPath));
    }
  }
  return list;
}

int ScenarioFileList::NumberOf(const fs::path& path) const {
  const fs::path wanted = Normal(path);
  for (size_t n = 0; n < paths_.size(); ++n) {
    if (paths_[n] && Normal(*paths_[n]) == wanted) return static_cast<int>(n);
  }
  return -1;
}

std::optional<fs::path> ScenarioFileList::PathOf(int file) const {
  if (file < 0 || file >= static_cast<int>(paths_.size())) return std::nullopt;
  return paths_[static_cast<size_t>(file)];
}

int ScenarioFileList::LineOf(int file) const {
  if (file < 0 || file >= static_cast<int>(lines_.size())) return 0;
  return lines_[static_cast<size_t>(file)];
}

std::vector<fs::path> ScenarioFileList::Paths() const {
  std::vector<fs::path> paths;
  for (const auto& path : paths_) {
    if (path) paths.push_back(*path);
  }
  return paths;
}

}  // namespace pelmora::tools
