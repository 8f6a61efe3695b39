#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::tools {

struct LintMessage {
  int line = 0;  // 1-based
  bool error = true;
  std::string text;
  auto operator<=>(const LintMessage&) const = default;
};

// One scenario file as stored (Shift-JIS, CR LF) and the way to reach the others.
struct LintInput {
  std::string_view text;
  // The file's scenario number, or -1 when the file list does not name it.
  int fileNumber = -1;
  // The stored text of scenario file n, or null when it is unknown (no file list,
  // a NONE line or a file that cannot be read). May be empty.
  std::function<const std::string*(int)> otherFile;
};

// Every problem the game would meet running the file: a file longer than the
// game loads, pages beyond the window, unclosed tags and lines, missing labels,
// links without [s], [if] without [endif], numbers out of range and bytes that
// are not CP932; unknown tags, duplicate labels and a page that jumps back into
// itself without waiting are warnings. Sorted by line.
std::vector<LintMessage> LintScenario(const LintInput& input);

}  // namespace pelmora::tools
