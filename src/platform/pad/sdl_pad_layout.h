#pragma once

#include <SDL.h>

#include "core/pad_controls.h"

namespace pelmora::platform {

// The game's pad controls and SDL's standard-layout numbers, in one table for
// both ways.
struct SdlButtonPair {
  PadButton game;
  SDL_GameControllerButton sdl;
};
inline constexpr SdlButtonPair kSdlButtons[] = {
    {PadButton::kA, SDL_CONTROLLER_BUTTON_A},
    {PadButton::kB, SDL_CONTROLLER_BUTTON_B},
    {PadButton::kX, SDL_CONTROLLER_BUTTON_X},
    {PadButton::kY, SDL_CONTROLLER_BUTTON_Y},
    {PadButton::kStart, SDL_CONTROLLER_BUTTON_START},
    {PadButton::kLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {PadButton::kRightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {PadButton::kDpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {PadButton::kDpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {PadButton::kDpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadButton::kDpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

struct SdlAxisPair {
  PadAxis game;
  SDL_GameControllerAxis sdl;
};
inline constexpr SdlAxisPair kSdlAxes[] = {
    {PadAxis::kLeftX, SDL_CONTROLLER_AXIS_LEFTX},
    {PadAxis::kLeftY, SDL_CONTROLLER_AXIS_LEFTY},
    {PadAxis::kRightX, SDL_CONTROLLER_AXIS_RIGHTX},
    {PadAxis::kRightY, SDL_CONTROLLER_AXIS_RIGHTY},
};

inline PadButton GameButton(int sdl) {
  for (const auto& pair : kSdlButtons) {
    if (pair.sdl == sdl) return pair.game;
  }
  return PadButton::kOther;
}

inline int SdlButton(PadButton game) {
  for (const auto& pair : kSdlButtons) {
    if (pair.game == game) return pair.sdl;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

inline PadAxis GameAxis(int sdl) {
  for (const auto& pair : kSdlAxes) {
    if (pair.sdl == sdl) return pair.game;
  }
  return PadAxis::kOther;
}

inline int SdlAxis(PadAxis game) {
  for (const auto& pair : kSdlAxes) {
    if (pair.game == game) return pair.sdl;
  }
  return SDL_CONTROLLER_AXIS_INVALID;
}

}  // namespace pelmora::platform
