// vazlint: checks scenario scripts before they go into the archive.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/regular_file.h"
#include "scenario_file_list.h"
#include "script_lint.h"

namespace fs = std::filesystem;
using pelmora::tools::LintInput;
using pelmora::tools::LintMessage;
using pelmora::tools::ScenarioFileList;

namespace {

constexpr const char* kUsage =
    "usage: vazlint FILE... | vazlint DIR | vazlint LIST\n"
    "  Checks scenario scripts as the game stores them (Shift-JIS, CR LF line ends)\n"
    "  and prints FILE:LINE: error|warning: MESSAGE.\n"
    "  DIR is a data folder holding Scenario/fileNameList.txt (or the Scenario folder\n"
    "  itself), LIST such a fileNameList.txt; every file the list names is checked.\n"
    "  Given files are numbered by a fileNameList.txt beside them, when there is one,\n"
    "  so jumps to other files are checked too.\n"
    "  Exit status: 0 without errors (warnings allowed), 1 with errors, 2 for bad\n"
    "  arguments or unreadable files.\n";

// Scenario files are far smaller; a larger file is not one.
constexpr uint64_t kMaxFileBytes = 64u << 20;

// The file's bytes, or nothing with errno telling why (a folder, a FIFO...).
std::optional<std::string> ReadFile(const fs::path& path) {
  const auto bytes = pelmora::ReadRegularFile(path.c_str(), kMaxFileBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void ReportUnreadable(const fs::path& path, int problem, const std::string& namedBy = "") {
  std::cerr << "vazlint: cannot read " << path.string() << namedBy << ": " << std::strerror(problem)
            << "\n";
}

bool IsFileList(const fs::path& path) { return path.filename() == "fileNameList.txt"; }

// The list beside a script or inside a data folder, if there is one.
std::optional<fs::path> FindFileList(const fs::path& where) {
  // The folder itself comes first, so this finds the list beside a script or in a Scenario folder
  // as well as in a data folder.
  for (const fs::path& candidate :
       {where / "fileNameList.txt", where / "Scenario" / "fileNameList.txt"}) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

// Holds what the given files share: the one list that numbers them and the texts read for jumps
// between them. A list has to be in use before the first Check, since a file checked earlier would
// have no number and its jumps to other files would go unchecked.
class Checker {
 public:
  // The first list found numbers every file; false when it cannot be read.
  // Lines that cannot name a file are errors of the list.
  bool UseFileList(const fs::path& listPath, bool& errors) {
    if (list_) return true;
    const std::optional<std::string> text = ReadFile(listPath);
    if (!text) {
      ReportUnreadable(listPath, errno);
      return false;
    }
    list_ = ScenarioFileList::Parse(*text, listPath);
    listPath_ = listPath;
    // Bad lines do not stop the run: they print like script errors and raise the flag, and the
    // files the list does name are still checked.
    for (const ScenarioFileList::Problem& problem : list_->Problems()) {
      std::cout << listPath.string() << ":" << problem.line << ": error: " << problem.text << "\n";
      errors = true;
    }
    return true;
  }

  // Valid only after UseFileList has returned true; before that there is no list to refer to.
  const ScenarioFileList& List() const { return *list_; }

  // Checks one file; false when it cannot be read.
  bool Check(const fs::path& path, bool& errors) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
      // errno is saved first, because the list lookup below works on the file system and may
      // change it.
      const int problem = errno;
      const int file = list_ ? list_->NumberOf(path) : -1;
      ReportUnreadable(path, problem,
                       file < 0 ? ""
                                : " (line " + std::to_string(list_->LineOf(file)) + " of " +
                                      listPath_.string() + ")");
      return false;
    }
    LintInput input;
    input.text = *text;
    input.fileNumber = list_ ? list_->NumberOf(path) : -1;
    input.otherFile = [this](int file) { return OtherFile(file); };
    for (const LintMessage& m : pelmora::tools::LintScenario(input)) {
      std::cout << path.string() << ":" << m.line << ": " << (m.error ? "error" : "warning") << ": "
                << m.text << "\n";
      // The flag is only raised here, never lowered, and warnings leave it alone.
      errors = errors || m.error;
    }
    return true;
  }

 private:
  // Gives the text the linter searches for labels, or null without a list, for a number with no
  // path and after a failed read. A failure is kept as an empty entry, so a file is tried only
  // once. Returned pointers stay good while the map grows, because std::map does not move its
  // entries.
  const std::string* OtherFile(int file) {
    if (!list_) return nullptr;
    if (auto cached = texts_.find(file); cached != texts_.end()) {
      return cached->second ? &*cached->second : nullptr;
    }
    std::optional<std::string> text;
    if (const std::optional<fs::path> path = list_->PathOf(file)) text = ReadFile(*path);
    const auto& stored = texts_[file] = std::move(text);
    return stored ? &*stored : nullptr;
  }

  std::optional<ScenarioFileList> list_;
  fs::path listPath_;
  std::map<int, std::optional<std::string>> texts_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  Checker checker;
  bool errors = false;
  std::vector<fs::path> files;
  // Arguments are only gathered in this loop and checked after it, so a list given last also
  // numbers the files named before it.
  for (int i = 1; i < argc; ++i) {
    const fs::path arg = argv[i];
    std::error_code error;
    if (arg.string().starts_with("-")) {
      std::cerr << "vazlint: unknown option " << arg.string() << "\n" << kUsage;
      return 2;
    }
    if (fs::is_directory(arg, error)) {
      const std::optional<fs::path> listPath = FindFileList(arg);
      if (!listPath) {
        std::cerr << "vazlint: no Scenario/fileNameList.txt in " << arg.string() << "\n";
        return 2;
      }
      if (!checker.UseFileList(*listPath, errors)) return 2;
      for (const fs::path& path : checker.List().Paths()) files.push_back(path);
      continue;
    }
    // A folder with this ending has been handled above; a missing archive also gets this message,
    // since existence is tested below.
    if (arg.extension() == ".dat") {
      std::cerr << "vazlint: " << arg.string()
                << " is an archive; unpack it with vazpack and check the Scenario folder\n";
      return 2;
    }
    if (!fs::is_regular_file(arg, error)) {
      std::cerr << "vazlint: no such file " << arg.string() << "\n" << kUsage;
      return 2;
    }
    if (IsFileList(arg)) {
      if (!checker.UseFileList(arg, errors)) return 2;
      for (const fs::path& path : checker.List().Paths()) files.push_back(path);
      continue;
    }
    const fs::path folder = arg.parent_path().empty() ? fs::path(".") : arg.parent_path();
    if (const std::optional<fs::path> listPath = FindFileList(folder)) {
      checker.UseFileList(*listPath, errors);
    }
    files.push_back(arg);
  }
  bool readable = true;
  // The same file may come from a list and by name, or as a.txt and ./a.txt; comparing resolved
  // paths lets it be checked once.
  std::set<fs::path> checked;
  for (const fs::path& path : files) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    if (!checked.insert(error ? path : canonical).second) continue;
    // Check stands on the left so that it runs even after an unreadable file.
    readable = checker.Check(path, errors) && readable;
  }
  // An unreadable file outranks errors in scripts, so the status is 2 even when both occurred.
  if (!readable) return 2;
  return errors ? 1 : 0;
}
