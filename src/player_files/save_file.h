#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/variables.h"
#include "field/field_records.h"
#include "reader/backlog.h"

namespace pelmora {

// Everything needed to go on at a field frame: the story (script variables,
// which also hold the day, the bait and the catch), the day clock, the random
// generator, the music, and what the field looks like (rain, night smoke, the
// light, the water's step, the objects' animation).
struct SaveRecord {
  std::array<int32_t, kVariableCount> eVars{};
  std::array<int32_t, kVariableCount> sVars{};
  int32_t dayPhase = 0;
  int32_t phaseStep = 0;
  uint32_t phaseElapsedMs = 0;  // time spent in the current phase
  uint32_t randomState = 0;
  int32_t requestedMusic = 0;
  int32_t musicStoppedByScript = 0;
  int32_t rain = 0;          // 1 while rain falls
  int32_t rainStopping = 0;  // 1 once rain has ended, until it starts again
  int32_t smokeCount = 0;
  int32_t lightPreset = 0;
  int32_t waterStep = 0;
  // Where the turning question marks, the pulsing rods and the cursor have got to.
  std::array<float, kMapEntityCount> entityYaw{};
  std::array<int32_t, kMapEntityCount> entityPulse{};
  float cursorYaw = 0;
  // The reader's history; saves written before it was kept have none.
  Backlog backlog;

  bool operator==(const SaveRecord&) const = default;
};

// The version the writer writes; the reader takes every version from 1 up to it.
inline constexpr int kSaveVersion = 2;

// The save as text: a version line, key=value lines, a checksum line.
std::string FormatSave(const SaveRecord& record);

struct ParsedSave {
  std::optional<SaveRecord> record;
  std::string problem;  // why there is no record, for the player
};
ParsedSave ParseSave(std::string_view text);

}  // namespace pelmora
