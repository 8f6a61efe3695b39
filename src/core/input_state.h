#pragma once

#include <cstdint>

#include "core/system.h"

namespace pelmora {

// The mouse as the game sees it this frame.
struct InputState {
  platform::MouseState deviceMouse;  // as the device reports it, a key's click included
  platform::MouseState mouseState;   // what the game sees: buttons an overlay owns are up
  uint8_t claimedButtons = 0;        // bit n: button n belongs to an overlay until released
  uint8_t leftDown = 0, rightDown = 0, middleDown = 0;
  int32_t pointerX = 0, pointerY = 0;  // client-area pixels
  uint8_t pressArmed = 0;              // a new press is taken only while this is 1
};

extern InputState g_input;

}  // namespace pelmora
