/*
 * Judges by driver name whether anything SDL draws can be seen.
 */
#include "platform/sdl/display_check.h"

#include <SDL.h>

#include <string_view>

namespace pelmora::platform {

bool DriverShowsNothing() {
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  const char* driver = started ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
  // A null name before video starts only means that SDL has not chosen yet, so the answer is
  // false.
  if (driver == nullptr) return started;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

bool VideoShowsNothing() {
  return SDL_getenv("SDL_VIDEODRIVER") == nullptr && DriverShowsNothing();
}

}  // namespace pelmora::platform
