// The save's reader on arbitrary texts: whatever it accepts, the writer writes
// back to a text the reader gives the same record from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "player_files/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pelmora::ParsedSave parsed = pelmora::ParseSave(text);
  if (!parsed.record) {
    if (parsed.problem.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = pelmora::FormatSave(*parsed.record);
  const pelmora::ParsedSave again = pelmora::ParseSave(written);
  if (!again.record || !(*again.record == *parsed.record)) __builtin_trap();
  if (pelmora::FormatSave(*again.record) != written) __builtin_trap();
  return 0;
}
