#include "scenario/scenario_scene.h"
#include "state/state_dump.h"

namespace pelmora::headless {

void WriteScenarioState(JsonWriter& json) {
  const ScreenQuad& cursor = g_cursorSprite;
  json.Key("scenario").BeginObject();
  json.Key("cursorSprite")
      .Rect(cursor.corner[0].x, cursor.corner[0].y, cursor.corner[2].x, cursor.corner[2].y);
  json.EndObject();
  json.Key("layers").Null();
  json.Key("links").Null();
  json.Key("linkCount").Null();
  json.Key("eVars").Null();
  json.Key("sVars").Null();
}

}  // namespace pelmora::headless
