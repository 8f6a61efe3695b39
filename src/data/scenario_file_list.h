#pragma once

#include <vector>

namespace pelmora {

// Splits the scenario file list into its lines: runs of line feeds are skipped,
// so only lines holding at least one byte take a number, and the last byte of
// each (the carriage return of its CR LF) is removed. Lines point into text.
std::vector<const char*> SplitScenarioFileList(char* text);

// Whether a list line marks its scenario number as unused.
bool IsUnusedScenarioLine(const char* line);

}  // namespace pelmora
