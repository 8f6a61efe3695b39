#pragma once

#include <SDL.h>

#include <functional>

#include "platform/message_box/message_router.h"

namespace pelmora::platform {

// A box on screen in `window`, waiting for its OK.
struct BoxWindowView {
  SDL_Window* window = nullptr;
  std::function<void()> draw;                // (re)draws the whole window
  std::function<bool(int x, int y)> hitsOk;  // a point in window coordinates
  bool closeMeansQuit = false;               // the game window, not a box of its own
};

// Pumps events until OK is clicked or Enter, Space or Escape pressed; a quit
// (the window manager, SIGTERM, SIGINT) ends the wait at once. The system
// pointer shows while the box is up.
BoxOutcome WaitForOk(const BoxWindowView& view);

}  // namespace pelmora::platform
