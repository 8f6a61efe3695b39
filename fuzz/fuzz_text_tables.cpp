// Tokenizer, fish table and scenario file list on arbitrary texts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/data_tokenizer.h"
#include "data/fish_table.h"
#include "data/scenario_file_list.h"

namespace {

std::vector<char> TextOf(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back(0);
  return text;
}

// The range includes the terminating zero, so an empty string at the very end of the text still
// counts as inside.
bool Inside(const char* p, const std::vector<char>& text) {
  return p >= text.data() && p < text.data() + text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Has to outlive the table, whose names are checked as pointers into this buffer.
  std::vector<char> fishText = TextOf(data, size);
  pelmora::FishRecord table[pelmora::kFishRecordCount];
  pelmora::ParseFishTable(fishText.data(), table);
  for (const pelmora::FishRecord& record : table) {
    // A null or empty name need not point into the text; any other must.
    if (record.name != nullptr && *record.name != 0 && !Inside(record.name, fishText)) {
      __builtin_trap();
    }
  }

  // Each parser works on a fresh copy, so nothing done to one buffer reaches the next.
  std::vector<char> listText = TextOf(data, size);
  for (const char* line : pelmora::SplitScenarioFileList(listText.data())) {
    if (!Inside(line, listText)) __builtin_trap();
    pelmora::IsUnusedScenarioLine(line);
  }

  std::vector<char> numbers = TextOf(data, size);
  pelmora::DataTokenizer tokens;
  for (const char* token = tokens.Start(numbers.data()); token != nullptr; token = tokens.Next()) {
    // The results are dropped: this only exercises the conversions on whatever tokens come out.
    pelmora::DataTokenizer::ToInt(token);
    pelmora::DataTokenizer::ToReal(token);
  }
  return 0;
}
