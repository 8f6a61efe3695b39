/*
 * Carries the record of which waits were already read from one game to the next. Each line maps a
 * scenario file number to its offsets, and a checksum line closes the text. Loading verifies the
 * checksum, then the magic line, then each entry, and restores the set only if all of them pass;
 * otherwise the file is moved aside and the player is told. Keeping runs after a successful
 * autosave and writes only when something new was read.
 */
#include "player_files/read_file.h"

#include <filesystem>
#include <utility>

#include "core/messages.h"
#include "core/player_file_io.h"
#include "data/text_tables.h"
#include "player_files/atomic_file.h"
#include "player_files/kept_file.h"
#include "player_files/key_value_text.h"
#include "player_files/player_folders.h"

namespace pelmora {

namespace {

constexpr std::string_view kMagic = "pelmora-read 1";
constexpr const char* kReadName = "read.dat";

std::filesystem::path ReadPath() { return g_playerFolders.save / kReadName; }

ParsedReadWaits Problem(std::string why) { return {std::nullopt, std::move(why)}; }

// Reads a list such as "12,40,96" into the set, where repeats collapse. Spaces inside the list are
// refused, as ParseInt32 does not trim. On failure `offsets` may be partly filled, so the caller
// must discard it.
bool ParseOffsets(std::string_view text, std::set<int>& offsets) {
  while (!text.empty()) {
    const auto comma = text.find(',');
    const auto offset = ParseInt32(text.substr(0, comma));
    if (!offset || *offset < 0 || *offset >= kScenarioSlotBytes) return false;
    offsets.insert(*offset);
    // The last item is handled apart because npos + 1 wraps to 0, which would parse the same text
    // forever.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return true;
}

}  // namespace

std::string FormatReadWaits(const ReadWaits& waits) {
  std::string text = std::string(kMagic) + "\n";
  for (const auto& [file, offsets] : waits) {
    // A file with no offsets carries no information, so it gets no line.
    if (offsets.empty()) continue;
    text += std::to_string(file) + "=";
    bool first = true;
    for (const int offset : offsets) {
      if (!first) text += ',';
      text += std::to_string(offset);
      first = false;
    }
    text += "\n";
  }
  return WithChecksumLine(std::move(text));
}

ParsedReadWaits ParseReadWaits(std::string_view text) {
  std::string problem;
  const std::optional<std::string_view> checked = CheckedBody(text, problem);
  if (!checked) return Problem(problem);
  std::string_view body = *checked;
  if (!body.starts_with(std::string(kMagic) + "\n")) return Problem("it is not Pelmora's read.dat");
  body.remove_prefix(kMagic.size() + 1);
  ReadWaits waits;
  while (!body.empty()) {
    const auto end = body.find('\n');
    const auto pair = SplitKeyValue(body.substr(0, end));
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    const auto file = pair ? ParseInt32(pair->first) : std::nullopt;
    // The range checks come before waits[*file], which creates the entry it names. Two lines for
    // the same file merge into one set.
    if (!file || *file < 0 || *file >= kScenarioSlots ||
        !ParseOffsets(pair->second, waits[*file])) {
      return Problem("a line is not a scenario file and its offsets");
    }
  }
  return {std::move(waits), {}};
}

void LoadReadWaits() {
  if (g_playerFolders.save.empty()) return;
  std::string error;
  PlayerFileIo& io = SystemFileIo();
  const std::optional<std::string> text = io.Read(ReadPath(), error);
  // No file is a reader who has read nothing yet.
  if (!text && error.empty()) return;
  const ParsedReadWaits parsed =
      text ? ParseReadWaits(*text) : Problem("it cannot be read (" + error + ")");
  if (parsed.waits) {
    RestoreReadWaits(*parsed.waits);
    return;
  }
  // `error` can be reused here because the read failure was already copied into parsed.problem.
  const auto aside = MoveAside(io, ReadPath(), error);
  std::string message =
      "What was read in earlier games could not be used: " + parsed.problem + ".\n";
  message += aside ? "It was kept as " + aside->string() + "."
                   : "It could not be moved aside (" + error + ").";
  message += "\nReading starts afresh: skipping passes only what is read from now on.";
  ShowMessage("Pelmora", message);
}

void KeepReadWaits() {
  if (g_playerFolders.save.empty() || !ReadWaitsChanged()) return;
  if (KeepPlayerFile(g_playerFolders.save, ReadPath(), FormatReadWaits(CurrentReadWaits()),
                     {kReadName, "What has been read", "Play goes on."})) {
    // Called only after the write succeeded, so waits that did not reach the disk are not noted as
    // kept.
    NoteReadWaitsKept();
  }
}

}  // namespace pelmora
