#include "data/scenario_file_list.h"

#include <cstring>

namespace pelmora {

std::vector<const char*> SplitScenarioFileList(char* text) {
  std::vector<const char*> lines;
  char* at = text;
  while (*at != 0) {
    if (*at == '\n') {
      ++at;
      continue;
    }
    char* line = at;
    while (*at != 0 && *at != '\n') ++at;
    const bool more = *at != 0;
    // The line holds at least one byte; its last one is the carriage return.
    at[-1] = 0;
    if (more) ++at;
    lines.push_back(line);
  }
  return lines;
}

bool IsUnusedScenarioLine(const char* line) { return std::strstr(line, "NONE") != nullptr; }

}  // namespace pelmora
