#pragma once

#include <cstdint>

#include "core/input_state.h"
#include "core/math_types.h"

namespace pelmora {

bool CreateInput();
void ReleaseInput();
// Reads the mouse device; a failed read keeps the previous state.
void ReadMouse();
// Button levels, pointer, cursor sprite or ground point, and the press that continues a script.
void DecodeInput();
// Clip space to screen pixels of the 1024 x 768 back buffer.
Matrix ScreenViewport();
// The point of the ground plane y = 0 under the pointer; the far point when the ray
// does not go downwards.
Vector3 PickGround(const Matrix& view, const Matrix& projection, int x, int y);

}  // namespace pelmora
