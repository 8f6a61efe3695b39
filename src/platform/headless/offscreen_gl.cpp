#include <SDL.h>

#include <string>

#include "core/services.h"
#include "platform/headless/headless_system.h"
#include "platform/sdl/sdl_gl_context.h"

namespace pelmora::platform {

std::unique_ptr<GraphicsDevice> CreateOffscreenGlDevice(int width, int height) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log(std::string("offscreen video: ") + SDL_GetError());
    return nullptr;
  }
  RequestGlContext();
  // One more reference keeps the GL driver loaded until the process ends, so
  // that what the driver itself leaves behind stays attributed to it and leak
  // checks can tell it from ours.
  SDL_GL_LoadLibrary(nullptr);
  SDL_Window* window = SDL_CreateWindow("pelmora-headless", 0, 0, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    Log(std::string("offscreen window: ") + SDL_GetError());
    return nullptr;
  }
  return CreateGlDevice(window, width, height, true);
}

}  // namespace pelmora::platform
