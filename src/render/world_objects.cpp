/*
 * Holds the shared scene camera and builds collision boxes from whole-number half sizes.
 */
#include "render/world_objects.h"

namespace pelmora {

FieldCamera g_camera;

CollisionBox MakeBox(int hx, int hy, int hz) {
  CollisionBox box;
  box.halfSize = {static_cast<float>(hx), static_cast<float>(hy), static_cast<float>(hz)};
  return box;
}

}  // namespace pelmora
