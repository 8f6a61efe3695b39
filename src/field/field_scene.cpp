#include "field/field_scene.h"

#include "core/d3dx_math.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "field/drawn_extent.h"
#include "field/terrain_build.h"

namespace pelmora {

namespace {

constexpr float kFieldFovY = 0.2617994f;  // pi / 12
constexpr float kFieldAspect = 4.0f / 3.0f;
constexpr float kFieldNear = 1.0f;
constexpr float kFieldFar = 200.0f;

constexpr float kCursorGapOverObject = 0.3f;  // world units between an object's top and the tip

DrawSource g_drawSources[kCharacterCount + kMapEntityCount + 1];

// The cursor as drawn: on the ground under the pointer, or, while the pointer is
// over an object that a click would open, pointing down at the object's top,
// where the object cannot hide it and the player sees what the click will do.
CursorObject g_drawnCursor;

const CursorObject& DrawnCursor() {
  if (g_pointedEntity == nullptr || g_frameNo != kSceneField) return g_cursorObject;
  const CollisionBox drawn = DrawnBox(*g_pointedEntity).value_or(g_pointedEntity->box);
  g_drawnCursor = g_cursorObject;
  g_drawnCursor.position = {
      drawn.centre.x, drawn.centre.y + drawn.halfSize.y + kCursorGapOverObject, drawn.centre.z};
  return g_drawnCursor;
}

}  // namespace

void SetUpFieldProjection() {
  g_camera.fovY = kFieldFovY;
  g_camera.aspect = kFieldAspect;
  g_camera.zNear = kFieldNear;
  g_camera.zFar = kFieldFar;
  g_camera.projection = MatrixPerspectiveFovLH(kFieldFovY, kFieldAspect, kFieldNear, kFieldFar);
  platform::GraphicsDevice& device = platform::Device();
  device.SetTransform(platform::TransformKind::kView, g_camera.view);
  device.SetTransform(platform::TransformKind::kProjection, g_camera.projection);
}

SceneWorld CollectSceneWorld() {
  size_t count = 0;
  for (const FieldCharacter& character : g_characters) {
    if (character.active) g_drawSources[count++] = {&character, character.drawKind};
  }
  for (const MapEntity& entity : g_mapEntities) {
    if (entity.active) g_drawSources[count++] = {&entity, entity.drawKind};
  }
  if (g_cursorObject.shown && g_frameNo != kSceneFishing) {
    const CursorObject& cursor = DrawnCursor();
    g_drawSources[count++] = {&cursor, cursor.drawKind};
  }
  return {&g_mapTerrain, std::span<const DrawSource>(g_drawSources, count)};
}

void DetachFieldModels() {
  const auto detach = [](FieldObject& object) {
    if (&object != &g_mapTerrain) object.model.mesh = nullptr;  // the terrain owns its own
    object.model.texture = nullptr;
  };
  detach(g_mapTerrain);
  for (MapEntity& entity : g_mapEntities) detach(entity);
  for (FieldCharacter& character : g_characters) detach(character);
  detach(g_cursorObject);
}

void ResetField() {
  ClearTerrain(g_mapTerrain);
  g_mapTerrain.model.texture = nullptr;
  for (MapEntity& entity : g_mapEntities) entity = MapEntity{};
  for (FieldCharacter& character : g_characters) character = FieldCharacter{};
  g_cursorObject = CursorObject{};
  g_pointedEntity = nullptr;
  g_camera = FieldCamera{};
  ResetDayClock();
}

}  // namespace pelmora
