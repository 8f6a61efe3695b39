#pragma once

#include <cstdint>
#include <memory>

#include "core/graphics_device.h"
#include "core/math_types.h"
#include "render/world_objects.h"

namespace pelmora {

// The two ground triangles of one terrain cell, in grid units (x = column,
// z = row, y = height): the normal and one corner of each.
struct CellPlanes {
  Vector3 normalA{0, 0, 1};
  Vector3 pointA;
  Vector3 normalB{0, 0, 1};
  Vector3 pointB;
};

inline constexpr int kMaxGridCells = 16;

// The map's ground: one mesh for the whole grid, plus the planes the ground
// height is taken from. Cells outside the loaded grid keep their start planes.
struct MapTerrain : FieldObject {
  MapTerrain() {
    model.ambient = {0.5f, 0.5f, 0.5f, 0.5f};
    model.diffuse = {1, 1, 1, 1};
  }
  CellPlanes cellPlanes[kMaxGridCells][kMaxGridCells];
  int columns = 0;
  int rows = 0;
  int cellSize = 0;
  std::unique_ptr<platform::Mesh> mesh;  // the terrain owns its mesh; model.mesh points at it
};

// Map object kinds; each is also the object's entry in the model catalogue.
enum MapEntityKind : int32_t {
  kKindQuestionMark = 1,
  kKindNightFire = 2,
  kKindRod = 3,
  kKindWaterSurface = 200,
};

inline constexpr int kMapEntityCount = 100;
// A rod's pulse counts its frames from 0 to this and starts again.
inline constexpr int32_t kRodPulseFrames = 100;

struct MapEntity : FieldObject {
  int32_t kind = 0;
  int32_t reserved = 0;
  int32_t animCounter = 0;  // frame of a rod's pulse; loading leaves it alone
  Vector3 baseScale;
  int32_t passage = 0;  // the scenario file a click starts
  int32_t drawKind = kDrawModel;
  uint8_t active = 0;
};

inline constexpr int kCharacterCount = 3;

// Slot 0 is the player, whose click latch remembers a held left button.
struct FieldCharacter : FieldObject {
  int32_t drawKind = kDrawModel;
  uint8_t active = 0;
  uint8_t clickLatch = 0;
};

// The 3D cursor that follows the ground point under the pointer.
struct CursorObject : FieldObject {
  int32_t drawKind = kDrawModel;
  uint8_t shown = 0;
};

extern MapTerrain g_mapTerrain;
extern MapEntity g_mapEntities[kMapEntityCount];
extern FieldCharacter g_characters[kCharacterCount];
extern CursorObject g_cursorObject;

}  // namespace pelmora
