/*
 * Writes the day phase, the cursor object, the player and the active map entities as one nested
 * object, read straight from the game's globals. WriteVector supplies the value wherever a key
 * holds a position or a scale.
 */
#include "app/input.h"
#include "field/field_scene.h"
#include "state/state_dump.h"

namespace pelmora::headless {

namespace {

// Writes a bare value, so the caller must have written its key just before.
void WriteVector(JsonWriter& json, const Vector3& v) {
  json.BeginArray();
  json.Number(v.x).Number(v.y).Number(v.z);
  json.EndArray();
}

}  // namespace

void WriteFieldState(JsonWriter& json) {
  json.Key("field").BeginObject();
  json.Key("dayPhase").Int(g_dayPhase);
  json.Key("phaseStep").Int(g_phaseStep);
  json.Key("lastPhaseChange").Int(g_lastPhaseChange);
  json.Key("cursorObject");
  WriteVector(json, g_cursorObject.position);
  json.Key("player");
  WriteVector(json, g_characters[0].position);
  json.Key("entities").BeginArray();
  for (int index = 0; index < kMapEntityCount; ++index) {
    const MapEntity& entity = g_mapEntities[index];
    // Inactive slots are left out, so a place in the array is not a slot number: with slots 0 and
    // 3 active, the second element has index 3.
    if (!entity.active) continue;
    json.BeginObject();
    json.Key("index").Int(index);
    json.Key("kind").Int(entity.kind);
    json.Key("position");
    WriteVector(json, entity.position);
    json.Key("yaw").Number(entity.yaw);
    json.Key("scale");
    WriteVector(json, entity.scale);
    json.Key("passage").Int(entity.passage);
    // Where a player sees the object: the client pixels of its drawn extent.
    const IntRect drawn = DrawnScreenRect(entity);
    // The four values are edges, not a corner with a width and height.
    json.Key("screenRect")
        .Rect(static_cast<float>(drawn.left), static_cast<float>(drawn.top),
              static_cast<float>(drawn.right), static_cast<float>(drawn.bottom));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace pelmora::headless
