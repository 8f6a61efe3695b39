/*
 * Holds the landed species in memory and mirrors them to a text file in the save folder. Loading
 * accepts that file whole or not at all; a catch then passes through RecordCatch, republishes the
 * species count, and rewrites the complete file only when an entry changed. g_mayWrite ties the
 * two paths together: loading sets it from the outcome of putting an unusable file aside, and
 * while it is false no catch reaches the disk.
 */
#include "player_files/fish_log.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/player_file_io.h"
#include "core/variables.h"
#include "player_files/kept_file.h"
#include "player_files/player_folders.h"
#include "player_files/unreadable_file.h"

namespace pelmora {

FishLog g_fishLog;

namespace {

constexpr std::string_view kHeader = "PELMORA FISHLOG 1";
constexpr const char* kLogName = "fishlog.txt";

bool g_mayWrite = true;  // false while fishlog.txt holds a file the game could not read

std::filesystem::path LogPath() { return g_playerFolders.save / kLogName; }

// Takes one number and the single space after it off the front of `rest`, which stays untouched on
// failure. From "1200 3 NAME" the first call gives 1200, the second 3, and NAME is left. A doubled
// space fails, because the next number is then empty.
std::optional<int> ReadNumber(std::string_view& rest) {
  const size_t end = rest.find(' ');
  if (end == std::string_view::npos) return std::nullopt;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + end, value);
  if (ec != std::errc() || ptr != rest.data() + end || value < 0) return std::nullopt;
  rest.remove_prefix(end + 1);
  return value;
}

void PublishCount() { g_sVars[kSysVarFishLogSpecies] = static_cast<int32_t>(g_fishLog.size()); }

void WriteLog() {
  if (g_playerFolders.save.empty() || !g_mayWrite) return;
  KeepPlayerFile(g_playerFolders.save, LogPath(), FormatFishLog(g_fishLog),
                 {"fish log", "The fish log", "The game goes on without keeping it."});
}

}  // namespace

std::string FormatFishLog(const FishLog& log) {
  std::string text(kHeader);
  text += '\n';
  for (const FishLogEntry& entry : log) {
    text += std::to_string(entry.bestGrams) + ' ' + std::to_string(entry.firstDay) + ' ' +
            entry.name + '\n';
  }
  return text;
}

std::optional<FishLog> ParseFishLog(std::string_view text) {
  // The newline is checked along with the header so that a longer version number, such as one
  // ending in 10, is not taken for version 1.
  if (!text.starts_with(kHeader) || text.substr(kHeader.size(), 1) != "\n") return std::nullopt;
  text.remove_prefix(kHeader.size() + 1);
  FishLog log;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::optional<int> best = ReadNumber(line);
    // Read only after the weight succeeded, since each call depends on the previous one having
    // advanced `line`.
    const std::optional<int> day = best ? ReadNumber(line) : std::nullopt;
    if (!day || line.empty() || line.find_first_of(" \r") != std::string_view::npos) {
      return std::nullopt;
    }
    const bool twice =
        std::any_of(log.begin(), log.end(), [&](const FishLogEntry& e) { return e.name == line; });
    // RecordCatch updates the first entry with a matching name, so names must be unique; the
    // published count relies on it too.
    if (twice) return std::nullopt;
    log.push_back({std::string(line), *best, *day});
  }
  return log;
}

bool RecordCatch(FishLog& log, std::string_view name, int grams, int day) {
  if (name.empty()) return false;
  const auto found =
      std::find_if(log.begin(), log.end(), [&](const FishLogEntry& e) { return e.name == name; });
  if (found == log.end()) {
    // ReadNumber refuses negative numbers, so one negative weight on disk would make the whole log
    // unreadable.
    log.push_back({std::string(name), std::max(grams, 0), day});
    return true;
  }
  if (grams <= found->bestGrams) return false;
  // firstDay is left alone: 900 g on day 2 followed by 1200 g on day 5 gives 1200 g, day 2.
  found->bestGrams = grams;
  return true;
}

void LoadFishLog() {
  g_fishLog.clear();
  if (!g_playerFolders.save.empty()) {
    std::string error;
    const std::optional<std::string> text = SystemFileIo().Read(LogPath(), error);
    const std::optional<FishLog> log = text ? ParseFishLog(*text) : std::nullopt;
    if (log) {
      g_fishLog = *log;
    } else if (text || !error.empty()) {
      // Not a log the game can read, yet maybe the player's: kept, never written over.
      const std::string why = error.empty() ? "it is not a fish log this game writes" : error;
      g_mayWrite = PutAsideUnreadable(LogPath(), "fish log", why, "a new log is started");
    }
  }
  PublishCount();
}

void NoteCatchInFishLog(std::string_view name, int grams, int day) {
  const bool changed = RecordCatch(g_fishLog, name, grams, day);
  PublishCount();
  if (changed) WriteLog();
}

void ResetFishLog() {
  g_fishLog.clear();
  g_mayWrite = true;
}

}  // namespace pelmora
