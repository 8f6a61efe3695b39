#include "player_files/save_fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "field/day_clock.h"
#include "field/field_records.h"
#include "render/light_transition.h"
#include "sound/sound_front_end.h"

namespace pelmora {

namespace {

// Far more than the night fires ever burn; a pool this size is still cheap.
constexpr int32_t kMostSmoke = 1000;

// The values a field may hold, both ends included. Floats take any finite value.
template <typename T>
struct Range {
  T low = std::numeric_limits<T>::lowest();
  T high = std::numeric_limits<T>::max();
};

template <typename T>
bool InRange(T value, const Range<T>& range) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return false;
  }
  return value >= range.low && value <= range.high;
}

template <typename T>
std::string ToText(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return FloatToText(value);
  } else {
    char text[16];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, ec == std::errc() ? end : text);
  }
}

template <typename T>
bool FromText(std::string_view text, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    return FloatFromText(text, value);
  } else {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
  }
}

// A field holding one number, or a comma-separated list of them.
template <typename T>
SaveField Number(std::string_view key, int since, T SaveRecord::*member, Range<T> range,
                 T fallback) {
  return {key, since, [member](const SaveRecord& r) { return ToText(r.*member); },
          [member, range](std::string_view text, SaveRecord& r) {
            T value{};
            if (!FromText(text, value) || !InRange(value, range)) return false;
            r.*member = value;
            return true;
          },
          [member, fallback](SaveRecord& r) { r.*member = fallback; }};
}

template <typename T, size_t N>
SaveField List(std::string_view key, int since, std::array<T, N> SaveRecord::*member,
               Range<T> range, T fallback) {
  return {key, since,
          [member](const SaveRecord& r) {
            std::string text;
            for (const T value : r.*member) {
              if (!text.empty()) text += ',';
              text += ToText(value);
            }
            return text;
          },
          [member, range](std::string_view text, SaveRecord& r) {
            std::array<T, N> values{};
            for (size_t i = 0; i < N; ++i) {
              const auto comma = text.find(',');
              const bool last = i + 1 == N;
              if (last != (comma == std::string_view::npos)) return false;
              if (!FromText(text.substr(0, comma), values[i]) || !InRange(values[i], range)) {
                return false;
              }
              if (!last) text.remove_prefix(comma + 1);
            }
            r.*member = values;
            return true;
          },
          [member, fallback](SaveRecord& r) { (r.*member).fill(fallback); }};
}

constexpr Range<int32_t> kFlag{0, 1};

// To add a field: a member of SaveRecord, a line here with `since` the new
// kSaveVersion (one more than before), its range and the default an older save
// gets, and its place in CaptureSave and ApplySave.
const std::vector<SaveField>& Table() {
  static const std::vector<SaveField> fields = {
      // Scripts may set their variables (among them the day, the bait and the catch) to anything.
      List<int32_t>("e", 1, &SaveRecord::eVars, {}, 0),
      List<int32_t>("s", 1, &SaveRecord::sVars, {}, 0),
      // A passage holds the field's clock for as long as it lasts; more than a phase's
      // length changes the phase at the first field frame.
      Number<uint32_t>("phase_elapsed_ms", 1, &SaveRecord::phaseElapsedMs, {}, 0),
      Number<uint32_t>("random", 1, &SaveRecord::randomState, {}, 0),
      // The question marks turn on for ever: any finite angle.
      List<float>("entity_yaw", 1, &SaveRecord::entityYaw, {}, 0),
      List<int32_t>("entity_pulse", 1, &SaveRecord::entityPulse, {0, kRodPulseFrames}, 0),
      Number<float>("cursor_yaw", 1, &SaveRecord::cursorYaw, {}, 0),
      Number<int32_t>("day_phase", 1, &SaveRecord::dayPhase, {kPhaseMorning, kPhaseRain},
                      kPhaseNight),
      Number<int32_t>("phase_step", 1, &SaveRecord::phaseStep, {0, kLastPhaseStep}, kLastPhaseStep),
      Number<int32_t>("requested_music", 1, &SaveRecord::requestedMusic,
                      {0, kMusicChannelCount - 1}, 0),
      Number<int32_t>("music_stopped", 1, &SaveRecord::musicStoppedByScript, kFlag, 0),
      Number<int32_t>("rain", 1, &SaveRecord::rain, kFlag, 0),
      Number<int32_t>("rain_stopping", 1, &SaveRecord::rainStopping, kFlag, 0),
      Number<int32_t>("smoke", 1, &SaveRecord::smokeCount, {0, kMostSmoke}, 0),
      Number<int32_t>("light", 1, &SaveRecord::lightPreset, {0, kLightPresetCount - 1}, 0),
      Number<int32_t>("water_step", 1, &SaveRecord::waterStep,
                      {0, std::numeric_limits<int32_t>::max()}, 0),
      // The reader's history of pages; a save from before it resumes with none.
      {"backlog", 2, [](const SaveRecord& r) { return FormatBacklog(r.backlog); },
       [](std::string_view text, SaveRecord& r) {
         auto pages = ParseBacklog(text);
         if (pages) r.backlog = std::move(*pages);
         return pages.has_value();
       },
       [](SaveRecord& r) { r.backlog.clear(); }},
  };
  return fields;
}

}  // namespace

std::span<const SaveField> SaveFields() { return Table(); }

// Floats go through the C library, whose conversions every standard library
// the game builds with has; the game never changes the C locale, so the
// decimal point is always a point.
std::string FloatToText(float value) {
  char text[40];
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (digits == std::numeric_limits<float>::max_digits10 || std::strtof(text, nullptr) == value) {
      return text;
    }
  }
}

bool FloatFromText(std::string_view text, float& value) {
  // Only what the writer writes: no spaces, plus signs, hexadecimal, nan or inf.
  if (text.empty() || text.size() >= 40 ||
      text.find_first_not_of("-.0123456789eE") != std::string_view::npos) {
    return false;
  }
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtof(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(value);
}

}  // namespace pelmora
