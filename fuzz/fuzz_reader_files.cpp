// read.dat and the saved history on arbitrary texts: whatever is read back
// writes out as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player_files/read_file.h"
#include "reader/backlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pelmora::ParsedReadWaits waits = pelmora::ParseReadWaits(text);
  if (waits.waits) {
    const auto again = pelmora::ParseReadWaits(pelmora::FormatReadWaits(*waits.waits));
    if (!again.waits || *again.waits != *waits.waits) std::abort();
  }
  const auto pages = pelmora::ParseBacklog(text);
  if (pages && pelmora::ParseBacklog(pelmora::FormatBacklog(*pages)) != pages) std::abort();
  return 0;
}
