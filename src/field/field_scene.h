#pragma once

#include "field/day_clock.h"
#include "field/field_geometry.h"
#include "field/field_hud.h"
#include "field/field_objects.h"
#include "field/field_records.h"
#include "field/map_loader.h"
#include "render/scene3d.h"

namespace pelmora {

// The fixed camera's projection, with the map's view, set on the device.
void SetUpFieldProjection();

// The terrain and the objects to draw this frame: the active characters, the
// active map objects, then the cursor (not in the fishing scene).
SceneWorld CollectSceneWorld();

// Every field record back to its start values: no map, no objects, no player,
// the cursor hidden, the day clock at its start.
void ResetField();

// Objects only point at the catalogue's meshes and textures: once those are
// released with the device, no object may point at them any more.
void DetachFieldModels();

}  // namespace pelmora
