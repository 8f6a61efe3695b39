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

// The player's checked files end in a line `checksum=` and the checksum of every
// byte before it. `body` with that line added:
std::string WithChecksumLine(std::string body);
// The text before that line when the line is there and matches it; nothing, with
// why not for the player, otherwise (an empty file, one cut short, a changed byte).
std::optional<std::string_view> CheckedBody(std::string_view text, std::string& problem);

}  // namespace pelmora
