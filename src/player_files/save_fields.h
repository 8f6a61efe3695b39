#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "player_files/save_file.h"

namespace pelmora {

// One line of the save: its key, the first save version that has it, and how
// the record's value is written, read (false for text that is not a value in
// its range) and given its default when an older save does not have it. The
// writer and the reader both go through this one table.
struct SaveField {
  std::string_view key;
  int since = 1;
  std::function<std::string(const SaveRecord&)> write;
  std::function<bool(std::string_view, SaveRecord&)> read;
  std::function<void(SaveRecord&)> setDefault;
};

// Every field, in the order the writer writes them.
std::span<const SaveField> SaveFields();

// The float text the save uses: the shortest that reads back to the same
// value; the reader takes finite numbers only.
std::string FloatToText(float value);
bool FloatFromText(std::string_view text, float& value);

}  // namespace pelmora
