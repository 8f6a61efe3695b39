#pragma once

#include "render/world_objects.h"

namespace pelmora {

// The steps DrawScene3D runs besides drawing models.

// Advances the water simulation one step and draws the surface over it.
void WaterStep(const FieldObject& surface);
// Advances the whole smoke pool once and draws it at the source.
void DrawSmoke(const FieldObject& source);
// Moves the rain one frame and draws it; releases it once it has died out.
void RainStep();
// Empties the pass list of rain and frees the streaks.
void ReleaseRain();

}  // namespace pelmora
