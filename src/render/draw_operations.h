#pragma once

#include "render/effect.h"
#include "render/world_objects.h"

namespace pelmora {

// Draws a placed object with the shadow-map effect in its current technique.
void DrawModel(const FieldObject& object);
// Binds the object's material and draws subset 0 of its mesh in pass 0.
void DrawMeshWithEffect(Effect& effect, const FieldObject& object);
// Runs the current technique over a screen rectangle (pixels), with the
// texture coordinates given for its corners.
void DrawEffectQuad(Effect& effect, float left, float top, float right, float bottom, float texLeft,
                    float texTop, float texRight, float texBottom);

}  // namespace pelmora
