#pragma once

#include <cstdint>

#include "core/input_state.h"
#include "core/math_types.h"
#include "field/field_records.h"
#include "render/world_objects.h"

namespace pelmora {

bool CreateInput();
void ReleaseInput();
// Reads the mouse device; a failed read keeps the previous state.
void ReadMouse();
// A key that stands for a left click: the next mouse read sees the left button
// down, the one after sees it as the mouse has it.
void PressLeftButtonByKey();
// Button levels, pointer, cursor sprite or ground point, and the press that continues a script.
void DecodeInput();
// Clip space to screen pixels of the 1024 x 768 back buffer.
Matrix ScreenViewport();
// The point of the ground plane y = 0 under the pointer; the far point when the ray
// does not go downwards.
Vector3 PickGround(const Matrix& view, const Matrix& projection, int x, int y);
// The rectangle of client pixels where the camera shows the box, from its eight
// corners: where a player sees an object's drawn extent.
IntRect ScreenRectOf(const CollisionBox& box, const Matrix& view, const Matrix& projection);
// The client pixels of what the field camera shows of a map object now.
IntRect DrawnScreenRect(const MapEntity& entity);

}  // namespace pelmora
