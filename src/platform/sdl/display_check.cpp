/*
 * Judges by the name of SDL's current video driver, with an explicit SDL_VIDEODRIVER overriding
 * the test and no driver counting as nothing shown.
 */
#include "platform/sdl/display_check.h"

#include <SDL.h>

#include <string_view>

namespace pelmora::platform {

bool VideoShowsNothing() {
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

}  // namespace pelmora::platform
