#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "json_writer.h"

namespace pelmora::headless {

struct DriverState {
  uint64_t framesRun = 0;
  const std::vector<std::pair<std::string, std::string>>* messages = nullptr;
  int padRumbles = 0;  // asked of the virtual pad
};

// The whole state dump as one JSON object.
std::string StateDump(const DriverState& driver);

// Each subsystem writes its own keys into the open top-level object.
void WriteAppState(JsonWriter& json, const DriverState& driver);
void WriteScenarioState(JsonWriter& json);
void WriteFieldState(JsonWriter& json);
void WriteFishingState(JsonWriter& json);
void WriteRenderState(JsonWriter& json);
void WriteSoundState(JsonWriter& json);
void WriteDataState(JsonWriter& json);
// What the game keeps for the player: pause when away, the save, the settings, the notice line.
void WritePlayerState(JsonWriter& json);
// The menus: whether one is open, which screen and its highlighted line.
void WriteMenuState(JsonWriter& json);
// The reader's tools: skipping, auto-advance, the hidden text window, the history.
void WriteReaderState(JsonWriter& json);

}  // namespace pelmora::headless
