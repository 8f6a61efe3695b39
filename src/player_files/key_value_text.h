#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pelmora {

// The player's files are lines of `key=value`; spaces around either are not part of it.
std::optional<std::pair<std::string_view, std::string_view>> SplitKeyValue(std::string_view line);

// A whole decimal integer that fits in 32 bits, or nothing.
std::optional<int32_t> ParseInt32(std::string_view text);

// FNV-1a over the bytes, as eight lower-case hex digits.
std::string TextChecksum(std::string_view bytes);

}  // namespace pelmora
