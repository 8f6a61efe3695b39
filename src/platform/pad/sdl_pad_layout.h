/*
 * Pairs the game's pad buttons and axes with SDL's numbers and converts either way by searching
 * the same rows. GameButton and GameAxis serve incoming SDL events, SdlButton and SdlAxis the
 * opposite direction. A new control needs just one new row to work both ways.
 */
#pragma once

#include <SDL.h>

#include <cstddef>

#include "core/pad_controls.h"

namespace pelmora::platform {

// The game's pad controls and SDL's standard-layout numbers, in one table for
// both ways.
struct SdlButtonPair {
  PadButton game;
  SDL_GameControllerButton sdl;
};
// A value should appear once per column, because the search stops at the first match.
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
// SDL's two trigger axes have no row, so GameAxis gives kOther for them.
inline constexpr SdlAxisPair kSdlAxes[] = {
    {PadAxis::kLeftX, SDL_CONTROLLER_AXIS_LEFTX},
    {PadAxis::kLeftY, SDL_CONTROLLER_AXIS_LEFTY},
    {PadAxis::kRightX, SDL_CONTROLLER_AXIS_RIGHTX},
    {PadAxis::kRightY, SDL_CONTROLLER_AXIS_RIGHTY},
};

// The other half of the pair whose `from` half is `wanted`; `missing` when none is.
template <typename Pair, std::size_t N, typename From, typename To>
To LookUpPair(const Pair (&pairs)[N], From Pair::*from, To Pair::*to, From wanted, To missing) {
  // The two member pointers set the direction: GameButton(SDL_CONTROLLER_BUTTON_B) compares the
  // sdl halves, matches the second row and returns its game half, kB.
  for (const Pair& pair : pairs) {
    if (pair.*from == wanted) return pair.*to;
  }
  return missing;
}

// Takes an int because SDL events carry the button as a plain number; one outside the table comes
// back as kOther.
inline PadButton GameButton(int sdl) {
  return LookUpPair(kSdlButtons, &SdlButtonPair::sdl, &SdlButtonPair::game,
                    static_cast<SDL_GameControllerButton>(sdl), PadButton::kOther);
}

// kOther has no row, so it gives SDL_CONTROLLER_BUTTON_INVALID, which callers must expect.
inline int SdlButton(PadButton game) {
  return LookUpPair(kSdlButtons, &SdlButtonPair::game, &SdlButtonPair::sdl, game,
                    SDL_CONTROLLER_BUTTON_INVALID);
}

inline PadAxis GameAxis(int sdl) {
  return LookUpPair(kSdlAxes, &SdlAxisPair::sdl, &SdlAxisPair::game,
                    static_cast<SDL_GameControllerAxis>(sdl), PadAxis::kOther);
}

inline int SdlAxis(PadAxis game) {
  return LookUpPair(kSdlAxes, &SdlAxisPair::game, &SdlAxisPair::sdl, game,
                    SDL_CONTROLLER_AXIS_INVALID);
}

}  // namespace pelmora::platform
