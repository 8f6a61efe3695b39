#pragma once

#include <cstdint>

#include "core/graphics_device.h"
#include "core/math_types.h"

namespace pelmora {

// An axis-aligned box: the axes stay the world's, so only the half sizes matter
// for overlap tests.
struct CollisionBox {
  Vector3 centre;
  Vector3 axisX{1, 0, 0};
  Vector3 axisY{0, 1, 0};
  Vector3 axisZ{0, 0, 1};
  Vector3 halfSize;
};

CollisionBox MakeBox(int hx, int hy, int hz);

// What an object is drawn with. Meshes and textures belong to the model catalogue
// or to the terrain; objects only point at them.
struct ObjectModel {
  platform::Mesh* mesh = nullptr;
  platform::Texture* texture = nullptr;
  Vector4 ambient;
  Vector4 diffuse;
};

// Everything placed in the 3D world: the terrain, the map objects, the characters
// and the 3D cursor. Drawn with World = Scaling(scale) x RotationY(yaw) x Translation(position).
struct FieldObject {
  CollisionBox box;
  Vector3 position;
  float nextX = 0, nextZ = 0;  // where a character goes at the end of its update
  ObjectModel model;
  float yaw = 0;
  Vector3 scale{1, 1, 1};
};

enum DrawKind : int32_t {
  kDrawModel = 0,
  kDrawWaterSurface = 20,
  kDrawSmokeSource = 31,
};

// The camera of the 3D scenes; the map sets eye and look-at, the loading scene
// the projection, and it does not move afterwards.
struct FieldCamera {
  Matrix view;
  Matrix projection;
  Vector3 eye{0, 100, 0};
  Vector3 lookAt{0, 0, 0};
  Vector3 up{0, 1, 0};
  float fovY = 1.5707963f;
  float aspect = 4.0f / 3.0f;
  float zNear = 1;
  float zFar = 1000;
};

extern FieldCamera g_camera;

}  // namespace pelmora
