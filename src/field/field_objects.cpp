#include "field/field_objects.h"

#include <optional>

#include "core/input_state.h"
#include "core/scene_numbers.h"
#include "data/model_catalogue.h"
#include "field/day_clock.h"
#include "field/drawn_extent.h"
#include "field/field_geometry.h"
#include "scenario/script_engine.h"
#include "sound/sound_front_end.h"

namespace pelmora {

MapTerrain g_mapTerrain;
MapEntity g_mapEntities[kMapEntityCount];
FieldCharacter g_characters[kCharacterCount];
CursorObject g_cursorObject;
const MapEntity* g_pointedEntity = nullptr;

namespace {

constexpr int kClickSound = 0;
constexpr int kTalkSound = 1;
constexpr float kQuestionMarkTurn = 0.03f;  // radians per frame
constexpr float kCursorTurn = 0.05f;

FieldCharacter& Player() { return g_characters[0]; }

// A rod swells by an eighth and back.
void PulseRod(MapEntity& rod) {
  const float f = static_cast<float>(rod.animCounter) / 50.0f;
  const float g = f <= 1.0f ? f : 2.0f - f;
  const float factor = 1.0f + 0.125f * g;
  rod.scale = {factor * rod.baseScale.x, factor * rod.baseScale.y, factor * rod.baseScale.z};
  rod.animCounter += 1;
  if (rod.animCounter > kRodPulseFrames) rod.animCounter = 0;
}

// The pointer is over an object when the line of sight from the camera down to
// the cursor on the ground passes through what is drawn of the object. (The
// ground point alone misses: an object's top and middle stand in front of ground
// several units behind it, and its box on the ground reaches well beside it.)
bool Hovered(const MapEntity& entity) {
  const std::optional<CollisionBox> drawn = DrawnBox(entity);
  // A model that failed to load draws nothing: the map's box around the foot
  // keeps the object clickable.
  if (!drawn) return BoxesOverlap(entity.box, g_cursorObject.box);
  return SegmentCrossesBox(g_camera.eye, g_cursorObject.position, *drawn);
}

void StartPassageOf(const MapEntity& entity) {
  PlaySoundEffect(kTalkSound);
  StartScenarioPassage(entity.passage);
  g_frameNo = kSceneScenario;
}

}  // namespace

void ClearCharacterFlags() {
  for (FieldCharacter& character : g_characters) character.active = 0;
}

void SetUpCursorObject() {
  if (g_cursorModel.mesh) g_cursorModel.mesh->ComputeNormals();
  g_cursorObject.model.mesh = g_cursorModel.mesh.get();
  g_cursorObject.model.texture = g_cursorModel.texture.get();
  g_cursorObject.box = MakeBox(1, 3, 1);
  g_cursorObject.model.ambient = {0, 0, 0, 1};
  g_cursorObject.model.diffuse = {1, 1, 1, 1};
  g_cursorObject.yaw = 0;
  g_cursorObject.scale = {1, 1, 1};
  g_cursorObject.drawKind = kDrawModel;
  g_cursorObject.shown = 1;
}

void SetUpPlayer() {
  FieldCharacter& player = Player();
  player.position.y = 1;
  player.nextX = 25;
  player.nextZ = 14;
  player.box = MakeBox(3, 3, 3);
  player.yaw = 0;
  // Drawn at scale 0: the player is only a box that stands on the ground.
  player.scale = {0, 0, 0};
  ModelRecord& question = g_modelCatalogue[kKindQuestionMark];
  player.model.mesh = question.mesh.get();
  player.model.texture = question.texture.get();
  if (question.mesh) question.mesh->ComputeNormals();
  player.drawKind = kDrawModel;
  player.active = 1;
}

void SnapObjectsToGround() {
  for (MapEntity& entity : g_mapEntities) {
    if (entity.active && entity.kind < kKindWaterSurface) GroundHeight(entity.position);
  }
}

void UpdateClickLatch() {
  uint8_t latch = Player().clickLatch;
  for (const FieldCharacter& character : g_characters) {
    if (!character.active) continue;
    if (g_input.leftDown) {
      // One click sound per press, on the first field frame with the button down.
      if (latch == 0) PlaySoundEffect(kClickSound);
      latch = 1;
    } else {
      latch = 0;
    }
  }
  Player().clickLatch = latch;
}

void AnimateFieldObjects() {
  for (MapEntity& entity : g_mapEntities) {
    if (!entity.active) continue;
    if (entity.kind == kKindQuestionMark) entity.yaw += kQuestionMarkTurn;
    if (entity.kind == kKindRod) PulseRod(entity);
  }
  if (g_cursorObject.shown) g_cursorObject.yaw -= kCursorTurn;
}

void UpdateCharactersAndPicking() {
  for (FieldCharacter& character : g_characters) {
    if (!character.active) continue;
    // The height is taken before the move, so the player settles a frame later.
    GroundHeight(character.position);
    character.position.x = character.nextX;
    character.position.z = character.nextZ;
  }
  g_cursorObject.box.centre = g_cursorObject.position;
  g_pointedEntity = nullptr;
  for (MapEntity& entity : g_mapEntities) {
    if (!entity.active) continue;
    if (entity.kind < kKindWaterSurface) GroundHeight(entity.position);
    entity.box.centre = entity.position;
    if (Hovered(entity) && ActivateEntity(entity)) {
      if (AnswersClick(entity)) g_pointedEntity = &entity;
      return;
    }
  }
}

bool AnswersClick(const MapEntity& entity) {
  switch (entity.kind) {
    case kKindQuestionMark:
    case kKindRod:
      return true;
    case kKindNightFire:
      return g_dayPhase == kPhaseNight;
    default:
      return false;
  }
}

bool ActivateEntity(const MapEntity& entity) {
  const bool stopsScan =
      entity.kind == kKindQuestionMark || entity.kind == kKindRod || entity.kind == kKindNightFire;
  if (!stopsScan) return false;
  if (Player().clickLatch != 0 && AnswersClick(entity)) StartPassageOf(entity);
  return true;
}

}  // namespace pelmora
