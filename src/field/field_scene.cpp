#include "field/field_scene.h"

#include "core/d3dx_math.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "field/terrain_build.h"

namespace pelmora {

namespace {

constexpr float kFieldFovY = 0.2617994f;  // pi / 12
constexpr float kFieldAspect = 4.0f / 3.0f;
constexpr float kFieldNear = 1.0f;
constexpr float kFieldFar = 200.0f;

DrawSource g_drawSources[kCharacterCount + kMapEntityCount + 1];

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
    g_drawSources[count++] = {&g_cursorObject, g_cursorObject.drawKind};
  }
  return {&g_mapTerrain, std::span<const DrawSource>(g_drawSources, count)};
}

void ResetField() {
  ClearTerrain(g_mapTerrain);
  g_mapTerrain.model.texture = nullptr;
  for (MapEntity& entity : g_mapEntities) entity = MapEntity{};
  for (FieldCharacter& character : g_characters) character = FieldCharacter{};
  g_cursorObject = CursorObject{};
  g_camera = FieldCamera{};
  ResetDayClock();
}

}  // namespace pelmora
