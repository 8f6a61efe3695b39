#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/message_box/message_router.h"

namespace pelmora::platform {

// Shows one of the game's messages legibly wherever it arises: written to
// stderr, then drawn with the game's own face over the game window while the
// window has its OpenGL device (`gameWindow` with its context current), else in
// a small window of its own; SDL's own box (X core fonts) only when no
// Japanese face is installed. Nothing is shown where there is no display.
BoxOutcome ShowSdlMessage(std::string_view caption, std::string_view text, SDL_Window* gameWindow);

}  // namespace pelmora::platform
