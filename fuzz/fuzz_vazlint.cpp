// The script checker and the file-list reader on arbitrary texts. Zero bytes
// split the input: the first part is the checked file, the others stand for the
// scenario files its jumps name, and the whole input is also read as a file list.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenario_file_list.h"
#include "script_lint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> parts;
  for (size_t start = 0; start <= input.size();) {
    const size_t end = std::min(input.find('\0', start), input.size());
    parts.push_back(input.substr(start, end - start));
    start = end + 1;
  }

  pelmora::tools::LintInput lint;
  lint.text = parts[0];
  lint.fileNumber = data[0] < 100 ? data[0] : -1;
  lint.otherFile = [&parts](int file) -> const std::string* {
    if (parts.size() < 2 || file < 0) return nullptr;
    return &parts[1 + static_cast<size_t>(file) % (parts.size() - 1)];
  };
  for (const pelmora::tools::LintMessage& message : pelmora::tools::LintScenario(lint)) {
    if (message.line < 1 || message.text.empty()) __builtin_trap();
  }

  const auto list =
      pelmora::tools::ScenarioFileList::Parse(input, "/nonexistent/Scenario/fileNameList.txt");
  for (const auto& problem : list.Problems()) {
    if (problem.line < 1) __builtin_trap();
  }
  const std::vector<std::filesystem::path> paths = list.Paths();
  if (!paths.empty() && list.LineOf(list.NumberOf(paths.back())) < 1) __builtin_trap();
  return 0;
}
