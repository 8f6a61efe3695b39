#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::tools {

struct Cp932Conversion {
  std::string utf8;
  // Offsets of the bytes that start no CP932 character; each shows as '?'.
  std::vector<size_t> invalidOffsets;
};

// Shift-JIS text as the game stores it (code page 932), converted to UTF-8.
Cp932Conversion Cp932ToUtf8(std::string_view cp932);

}  // namespace pelmora::tools
