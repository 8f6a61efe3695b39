#pragma once
// Where the game's own camera shows what is drawn of a field object, for tests
// that point at objects as a player sees them.
#include "app/input.h"
#include "core/d3dx_math.h"
#include "field/drawn_extent.h"
#include "field/field_records.h"

namespace pelmora::testing {

struct ScreenPoint {
  float x = 0, y = 0;
};

// The client pixel under which the field camera shows a world point.
inline ScreenPoint OnScreen(const Vector3& world) {
  const Vector3 p = Vec3TransformCoord(
      world, MatrixMultiply(MatrixMultiply(g_camera.view, g_camera.projection), ScreenViewport()));
  return {p.x, p.y};
}

// The foot, middle and top of what is drawn of an object, on its own upright
// axis, as the camera shows them: where a player aims at each part.
struct ObjectOnScreen {
  ScreenPoint foot, middle, top;
  IntRect extent;  // around the whole drawn box
};

inline ObjectOnScreen DrawnOnScreen(const MapEntity& entity) {
  const CollisionBox box = DrawnBox(entity).value_or(entity.box);
  const auto onAxis = [&](float y) { return OnScreen({entity.position.x, y, entity.position.z}); };
  return {onAxis(box.centre.y - box.halfSize.y), onAxis(box.centre.y),
          onAxis(box.centre.y + box.halfSize.y),
          ScreenRectOf(box, g_camera.view, g_camera.projection)};
}

}  // namespace pelmora::testing
