#pragma once

#include <cstdint>

#include "platform/math_types.h"
#include "platform/system.h"

namespace pelmora {

// The mouse as the game sees it this frame.
struct InputState {
  platform::MouseState mouseState;
  uint8_t leftDown = 0, rightDown = 0, middleDown = 0;
  int32_t pointerX = 0, pointerY = 0;  // client-area pixels
  uint8_t pressArmed = 0;              // a new press is taken only while this is 1
};

extern InputState g_input;

bool CreateInput();
void ReleaseInput();
// Reads the mouse device; a failed read keeps the previous state.
void ReadMouse();
// Button levels, pointer, cursor sprite or ground point, and the press that continues a script.
void DecodeInput();
// The point of the ground plane y = 0 under the pointer; the far point when the ray
// does not go downwards.
Vector3 PickGround(const Matrix& view, const Matrix& projection, int x, int y);

}  // namespace pelmora
