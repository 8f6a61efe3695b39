/*
 * Provides the text pieces shared by the player's files: splitting lines, reading integers, and
 * sealing a body with a checksum line that CheckedBody later verifies. The returned views point
 * into the caller's text, which must outlive them.
 */
#include "player_files/key_value_text.h"

#include <charconv>
#include <cstdio>

namespace pelmora {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

// Splits at the first '=', so a value may contain more of them. An empty value is accepted, an
// empty key is not.
std::optional<std::pair<std::string_view, std::string_view>> SplitKeyValue(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return std::pair{key, Trim(line.substr(equals + 1))};
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12x" and "12 " are both refused.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string TextChecksum(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, changing
    // the hash.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return hex;
}

namespace {

constexpr std::string_view kChecksumKey = "checksum=";

}  // namespace

// A body that is not empty must end in a newline, or CheckedBody will not find the checksum at the
// start of a line.
std::string WithChecksumLine(std::string body) {
  const std::string checksum = TextChecksum(body);
  return body + std::string(kChecksumKey) + checksum + "\n";
}

std::optional<std::string_view> CheckedBody(std::string_view text, std::string& problem) {
  if (text.empty()) {
    problem = "the file is empty";
    return std::nullopt;
  }
  // Searches from the end, so the same word earlier in the body does no harm.
  const auto checksumAt = text.rfind(kChecksumKey);
  if (checksumAt == std::string_view::npos || (checksumAt != 0 && text[checksumAt - 1] != '\n')) {
    problem = "it ends early (no checksum line)";
    return std::nullopt;
  }
  const std::string_view body = text.substr(0, checksumAt);
  std::string_view stored = text.substr(checksumAt + kChecksumKey.size());
  if (stored.ends_with('\n')) stored.remove_suffix(1);
  if (stored != TextChecksum(body)) {
    problem = "its checksum does not match its contents";
    return std::nullopt;
  }
  return body;
}

}  // namespace pelmora
