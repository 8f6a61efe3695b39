#pragma once
// The fish log: every species the player has landed, its best weight and the
// day it was first landed, kept across stays in the save folder as fishlog.txt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct FishLogEntry {
  std::string name;  // as the fish table stores it (Shift-JIS)
  int bestGrams = 0;
  int firstDay = 0;
  bool operator==(const FishLogEntry&) const = default;
};
using FishLog = std::vector<FishLogEntry>;

// The text of fishlog.txt: a version line, then one line per species,
// "best first-day name". Nothing when the text is not such a file.
std::string FormatFishLog(const FishLog& log);
std::optional<FishLog> ParseFishLog(std::string_view text);
// Adds a species or raises its best; true when the log changed.
bool RecordCatch(FishLog& log, std::string_view name, int grams, int day);

// The log of this run.
extern FishLog g_fishLog;
// Reads fishlog.txt from the save folder; a damaged one is moved aside with a
// message and an empty log started. Publishes the number of species as s.22.
void LoadFishLog();
// A catch: the log is updated and, when it changed, written at once (a
// temporary file, flushed, renamed).
void NoteCatchInFishLog(std::string_view name, int grams, int day);
void ResetFishLog();

}  // namespace pelmora
