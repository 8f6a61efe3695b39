#pragma once
// Where the game's own camera shows what is drawn of a field object, for tests
// that point at objects as a player sees them.
#include "app/input.h"
#include "field/drawn_extent.h"
#include "field/field_records.h"

namespace pelmora::testing {

struct ScreenRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  float CentreX() const { return (left + right) / 2; }
  float CentreY() const { return (top + bottom) / 2; }
};

inline ScreenRect DrawnOnScreen(const MapEntity& entity) {
  const IntRect r = ScreenRectOf(DrawnBox(entity), g_camera.view, g_camera.projection);
  return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
          static_cast<float>(r.bottom)};
}

}  // namespace pelmora::testing
