/*
 * Adds the frame, clock, input, pad and message keys to the top-level object that StateDump has
 * open, mixing the driver's own counts with values read from the running game.
 */
#include "app/input.h"
#include "app/pad_input.h"
#include "core/game_clock.h"
#include "core/scene_numbers.h"
#include "gamepad/key_hints.h"
#include "state/state_dump.h"

namespace pelmora::headless {

void WriteAppState(JsonWriter& json, const DriverState& driver) {
  // The driver's count of frames and the game's g_frameNo are separate values; neither is derived
  // from the other here.
  json.Key("frame").Int(static_cast<int64_t>(driver.framesRun));
  json.Key("frameNo").Int(g_frameNo);
  json.Key("tickMs").Int(g_gameClock.tickMs);
  json.Key("seconds").Number(g_gameClock.seconds);
  json.Key("input").BeginObject();
  json.Key("leftDown").Int(g_input.leftDown);
  json.Key("pointerX").Int(g_input.pointerX);
  json.Key("pointerY").Int(g_input.pointerY);
  json.Key("pressArmed").Int(g_input.pressArmed);
  json.EndObject();
  json.Key("pad").BeginObject();
  json.Key("connected").Bool(PadConnected());
  json.Key("lastInputFromPad").Bool(LastInputFromPad());
  json.Key("rumbles").Int(driver.padRumbles);
  json.EndObject();
  json.Key("messages").BeginArray();
  // A null list still gives an empty array, so the key is in the dump either way.
  if (driver.messages != nullptr) {
    for (const auto& [caption, text] : *driver.messages) {
      json.BeginArray().String(caption).String(text).EndArray();
    }
  }
  json.EndArray();
}

}  // namespace pelmora::headless
