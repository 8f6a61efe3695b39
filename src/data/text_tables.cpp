/*
 * Fills the fish table and the scenario slots from archive entries, and empties them again. Both
 * loaders clear the old contents before they read, so an entry that can't be read leaves blank
 * records or an empty slot, not stale text. A scenario's slot number is the index of its line in
 * the file list.
 */
#include "data/text_tables.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "data/archive.h"
#include "data/fish_table.h"
#include "data/scenario_file_list.h"

namespace pelmora {

char g_scenarioText[kScenarioSlots][kScenarioSlotBytes];

size_t Cp932CharacterBoundary(const char* text, size_t limit) {
  size_t end = 0;
  while (end < limit) {
    const auto byte = static_cast<uint8_t>(text[end]);
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    const size_t width = lead ? 2 : 1;
    // With a limit of 3 and two double-byte characters, the second would end at 4, so the result
    // is 2.
    if (end + width > limit) break;
    end += width;
  }
  return end;
}

namespace {

// The fish names point into this buffer, so it lives as long as the table.
std::vector<char> g_fishFileText;

void LoadScenarioSlot(const char* entryName, char (&slot)[kScenarioSlotBytes]) {
  std::optional<ArchiveBuffer> entry = ReadArchiveEntry(entryName);
  if (!entry) return;
  // The scan can count to 65535, one more than fits beside the terminating zero, which is how an
  // overlong text shows.
  size_t length = strnlen(entry->Text(), kScenarioSlotBytes);
  // Too long a text is cut as every other overlong input is: what fits still plays.
  if (length > static_cast<size_t>(kScenarioTextMaxBytes)) {
    ShowMessage("ERROR", std::string(entryName) + " が" + std::to_string(kScenarioTextMaxBytes) +
                             "バイトを超えています。");
    length = Cp932CharacterBoundary(entry->Text(), kScenarioTextMaxBytes);
  }
  std::memcpy(slot, entry->Text(), length);
  slot[length] = 0;
}

}  // namespace

void LoadFishTable() {
  for (FishRecord& record : g_fishTable) record = FishRecord{};
  std::optional<ArchiveBuffer> entry = ReadArchiveEntry(kFishFileName);
  if (!entry) return;
  g_fishFileText = std::move(entry->bytes);
  ParseFishTable(g_fishFileText.data(), g_fishTable);
}

void LoadScenarioFiles() {
  for (char(&slot)[kScenarioSlotBytes] : g_scenarioText) slot[0] = 0;
  std::optional<ArchiveBuffer> list = ReadArchiveEntry(kScenarioListName);
  if (!list) return;
  // The lines point into the list's buffer, so `list` must outlive the loop.
  const std::vector<const char*> lines = SplitScenarioFileList(list->Text());
  for (size_t n = 0; n < lines.size() && n < static_cast<size_t>(kScenarioSlots); ++n) {
    // A skipped line still uses up its number: NONE on the second line leaves slot 1 empty, and
    // the third line fills slot 2.
    if (IsUnusedScenarioLine(lines[n])) continue;
    LoadScenarioSlot(lines[n], g_scenarioText[n]);
  }
}

void ClearTextTables() {
  // Records are reset first, because their names point into the text emptied next.
  for (FishRecord& record : g_fishTable) record = FishRecord{};
  g_fishFileText.clear();
  std::memset(g_scenarioText, 0, sizeof g_scenarioText);
}

}  // namespace pelmora
