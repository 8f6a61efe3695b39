// The settings reader on arbitrary texts, and the writer over them as the
// previous file: what it writes reads back to the same settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "player_files/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pelmora::ParsedSettings parsed = pelmora::ParseSettings(text);
  const std::string written = pelmora::FormatSettings(parsed.settings, text);
  if (!(pelmora::ParseSettings(written).settings == parsed.settings)) __builtin_trap();
  return 0;
}
