/*
 * Turns a SaveRecord into text and back: a first line with the magic and the version, key=value
 * lines, and a checksum line over all that precedes it. ParseSave compares the checksum before
 * ParseBody reads any value, and the result is either a complete record or a reason, not a partly
 * filled record. The plain int32 fields go both ways through kFields. The arrays, the floats, the
 * elapsed time, the random state and the backlog are named separately in FormatSave and ParseBody,
 * so a change to one of them must be made in both.
 */
#include "app/save_file.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/key_value_text.h"

namespace pelmora {

namespace {

constexpr std::string_view kMagic = "pelmora-save ";
constexpr std::string_view kChecksumKey = "checksum=";
// Far more than the night fires ever burn; a pool this size is still cheap.
constexpr int32_t kMostSmoke = 1000;

// One table names every field once, for the writer and the reader alike.
struct Field {
  const char* key;
  // A pointer to a member: record.*value reaches the field in whichever record is at hand, to read
  // it in FormatSave and to set it in ParseBody.
  int32_t SaveRecord::*value;
};
constexpr Field kFields[] = {
    {"day_phase", &SaveRecord::dayPhase},
    {"phase_step", &SaveRecord::phaseStep},
    {"requested_music", &SaveRecord::requestedMusic},
    {"music_stopped", &SaveRecord::musicStoppedByScript},
    {"rain", &SaveRecord::rain},
    {"rain_stopping", &SaveRecord::rainStopping},
    {"smoke", &SaveRecord::smokeCount},
    {"light", &SaveRecord::lightPreset},
    {"water_step", &SaveRecord::waterStep},
};

// Floats go through the C library, whose conversions every standard library
// the game builds with has; the game never changes the C locale, so the
// decimal point is always a point.
template <typename T>
T ReadFloat(const char* text, char** end) {
  // A float is parsed directly as one, since going through double and narrowing would round twice
  // and could miss the value ToText checked.
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

// Shortest text that reads back to the same value, integer or float.
template <typename T>
std::string ToText(T value) {
  char text[40];
  if constexpr (std::is_floating_point_v<T>) {
    // Tries one more significant digit each time until the text reads back equal: 0.25 first gives
    // "0.2", which differs, then "0.25". The stop at max_digits10 is enough for every finite
    // value, and it also ends the loop for NaN, which never equals itself.
    for (int digits = 1;; ++digits) {
      std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
      if (digits == std::numeric_limits<T>::max_digits10 || ReadFloat<T>(text, nullptr) == value) {
        return text;
      }
    }
  } else {
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, ec == std::errc() ? end : text);
  }
}

template <typename T>
bool FromText(std::string_view text, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    // Only what the writer writes: no spaces, plus signs or hexadecimal.
    if (text.empty() || text.size() >= 40 ||
        text.find_first_not_of("-.0123456789eEinfa") != std::string_view::npos) {
      return false;
    }
    // The C conversions need a terminating zero, which a string_view into the save text does not
    // have.
    const std::string copy(text);
    char* end = nullptr;
    value = ReadFloat<T>(copy.c_str(), &end);
    // The conversion must have used up the whole text, so "1.5e" or "1-2" is refused although it
    // starts with a number.
    return end == copy.c_str() + copy.size();
  } else {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Leftover characters and numbers too large for T both fail here: "12x" stops before the end,
    // and an overflow sets ec.
    return !text.empty() && ec == std::errc() && ptr == end;
  }
}

template <typename T, size_t N>
std::string JoinValues(const std::array<T, N>& values) {
  std::string text;
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) text += ',';
    text += ToText(values[i]);
  }
  return text;
}

template <typename T, size_t N>
bool SplitValues(std::string_view text, std::array<T, N>& values) {
  for (size_t i = 0; i < N; ++i) {
    const auto comma = text.find(',');
    const bool last = i + 1 == N;
    // A comma must follow every value but the last, so the count has to be exactly N. For N = 3,
    // "1,2" fails at the second value, where the comma is missing, and "1,2,3,4" fails at the
    // third, where there is one too many.
    if (last != (comma == std::string_view::npos)) return false;
    if (!FromText(text.substr(0, comma), values[i])) return false;
    if (!last) text.remove_prefix(comma + 1);
  }
  return true;
}

ParsedSave Problem(std::string why) { return {std::nullopt, std::move(why)}; }

// The body without its checksum line, once the checksum is known to match.
ParsedSave ParseBody(std::string_view body) {
  // Keys and values are views into the text given to ParseSave, so the map must not outlive it.
  std::map<std::string_view, std::string_view> values;
  size_t start = 0;
  bool first = true;
  while (start < body.size()) {
    // The newline is always found: ParseSave cuts the body just before a checksum that starts a
    // line, so a body that is not empty ends with one. Without that, end + 1 would wrap to 0 and
    // the loop would start over.
    const auto end = body.find('\n', start);
    const std::string_view line = body.substr(start, end - start);
    start = end + 1;
    if (first) {
      first = false;
      if (!line.starts_with(kMagic)) return Problem("it is not a Pelmora save");
      // The version must match exactly; there is no conversion, so raising kSaveVersion makes
      // older saves unreadable.
      if (line.substr(kMagic.size()) != std::to_string(kSaveVersion)) {
        return Problem("it was written by another version of the game (" + std::string(line) + ")");
      }
      continue;
    }
    const auto pair = SplitKeyValue(line);
    if (!pair) return Problem("a line is not key=value");
    // A repeated key keeps its last value, and a key that nothing below asks for is ignored.
    values[pair->first] = pair->second;
  }
  SaveRecord record;
  // A missing key and a value that does not parse both come back as false, which is why they share
  // one message.
  const auto take = [&](const char* key, auto&& parse) {
    const auto it = values.find(key);
    return it != values.end() && parse(it->second);
  };
  bool ok =
      take("e", [&](std::string_view v) { return SplitValues(v, record.eVars); }) &&
      take("s", [&](std::string_view v) { return SplitValues(v, record.sVars); }) &&
      take("phase_elapsed_ms",
           [&](std::string_view v) { return FromText(v, record.phaseElapsedMs); }) &&
      take("random", [&](std::string_view v) { return FromText(v, record.randomState); }) &&
      take("entity_yaw", [&](std::string_view v) { return SplitValues(v, record.entityYaw); }) &&
      take("entity_pulse",
           [&](std::string_view v) { return SplitValues(v, record.entityPulse); }) &&
      take("cursor_yaw", [&](std::string_view v) { return FromText(v, record.cursorYaw); });
  for (const Field& field : kFields) {
    // Every key in kFields is required, so a field added to the table makes saves written without
    // it fail here.
    ok = ok && take(field.key, [&](std::string_view v) {
           const auto value = ParseInt32(v);
           if (value) record.*field.value = *value;
           return value.has_value();
         });
  }
  if (!ok) return Problem("a value is missing or not a number");
  // The backlog alone may be missing, because FormatSave leaves the line out when there are no
  // pages; one that is present must still parse.
  if (const auto backlog = values.find("backlog"); backlog != values.end()) {
    auto pages = ParseBacklog(backlog->second);
    if (!pages) return Problem("the history of pages read is damaged");
    record.backlog = std::move(*pages);
  }
  const auto inside = [](int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
  };
  // A matching checksum shows only that the text is unchanged, so the values with a fixed range
  // are tested as well.
  if (!inside(record.dayPhase, 0, 4) || !inside(record.phaseStep, 0, 3) ||
      !inside(record.lightPreset, 0, 4) || !inside(record.smokeCount, 0, kMostSmoke)) {
    return Problem("a value is out of range");
  }
  return {record, {}};
}

}  // namespace

std::string FormatSave(const SaveRecord& record) {
  std::string text = std::string(kMagic) + std::to_string(kSaveVersion) + "\n";
  text += "e=" + JoinValues(record.eVars) + "\n";
  text += "s=" + JoinValues(record.sVars) + "\n";
  text += "phase_elapsed_ms=" + std::to_string(record.phaseElapsedMs) + "\n";
  text += "random=" + std::to_string(record.randomState) + "\n";
  text += "entity_yaw=" + JoinValues(record.entityYaw) + "\n";
  text += "entity_pulse=" + JoinValues(record.entityPulse) + "\n";
  text += "cursor_yaw=" + ToText(record.cursorYaw) + "\n";
  if (!record.backlog.empty()) text += "backlog=" + FormatBacklog(record.backlog) + "\n";
  for (const Field& field : kFields) {
    text += std::string(field.key) + "=" + std::to_string(record.*field.value) + "\n";
  }
  // The right side is worked out before it is appended, so the checksum covers every line above
  // but not its own, just as ParseSave computes it.
  text += std::string(kChecksumKey) + TextChecksum(text) + "\n";
  return text;
}

ParsedSave ParseSave(std::string_view text) {
  if (text.empty()) return Problem("the file is empty");
  // The search runs from the end because the checksum line is the last one written; the match must
  // also start a line, not sit inside another.
  const auto checksumAt = text.rfind(kChecksumKey);
  if (checksumAt == std::string_view::npos || (checksumAt != 0 && text[checksumAt - 1] != '\n')) {
    return Problem("it ends early (no checksum line)");
  }
  const std::string_view body = text.substr(0, checksumAt);
  std::string_view stored = text.substr(checksumAt + kChecksumKey.size());
  // One final newline is optional, so a file that has lost just that character still loads.
  if (stored.ends_with('\n')) stored.remove_suffix(1);
  if (stored != TextChecksum(body)) return Problem("its checksum does not match its contents");
  return ParseBody(body);
}

}  // namespace pelmora
