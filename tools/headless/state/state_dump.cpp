/*
 * Builds the dump by passing one JsonWriter through the writers in turn; they share a single
 * object, so their top-level key names must not clash.
 */
#include "state/state_dump.h"

namespace pelmora::headless {

std::string StateDump(const DriverState& driver) {
  JsonWriter json;
  json.BeginObject();
  WriteAppState(json, driver);
  WriteScenarioState(json);
  WriteFieldState(json);
  WriteFishingState(json);
  WriteRenderState(json);
  WriteSoundState(json);
  WriteDataState(json);
  WritePlayerState(json);
  WriteMenuState(json);
  WriteReaderState(json);
  json.EndObject();
  return json.Text();
}

}  // namespace pelmora::headless
