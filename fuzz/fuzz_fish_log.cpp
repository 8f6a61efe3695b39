// The fish log reader on arbitrary texts: a log it accepts writes back to a
// text that reads as the same log, and a catch recorded in it still reads back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player_files/fish_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<pelmora::FishLog> log = pelmora::ParseFishLog(text);
  if (!log) return 0;
  if (pelmora::ParseFishLog(pelmora::FormatFishLog(*log)) != log) __builtin_trap();
  pelmora::RecordCatch(*log, "X", 123, 4);
  if (!pelmora::ParseFishLog(pelmora::FormatFishLog(*log))) __builtin_trap();
  return 0;
}
