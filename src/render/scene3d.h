#pragma once

#include <cstdint>
#include <span>

#include "render/world_objects.h"

namespace pelmora {

// One object of the frame's draw list with its DrawKind.
struct DrawSource {
  const FieldObject* object = nullptr;
  int32_t drawKind = kDrawModel;
};

// The 3D world of one frame: the terrain, then the objects in the order the
// field collects them (characters, map objects, cursor).
struct SceneWorld {
  const FieldObject* terrain = nullptr;
  std::span<const DrawSource> objects;
  // Drawn as it stands, under an overlay that holds the game: the water, rain
  // and smoke take no step, so the held picture does not move and the random
  // sequence is not drawn on.
  bool still = false;
};

// Draws the 3D world of the play scenes: shadow map, scene, then the queued passes.
void DrawScene3D(const SceneWorld& world);

}  // namespace pelmora
