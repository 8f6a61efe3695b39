#pragma once

#include <SDL.h>

#include <memory>

#include "platform/gl/gl_device.h"

namespace pelmora::platform {

// Asks SDL for an OpenGL 3.3 core context (OpenGL ES 3.0, which is WebGL 2, in
// the browser); call before the window is created.
void RequestGlContext();
// A device on a new context of the window; null (the reason logged) when the
// context or the device cannot be made. With ownsWindow the device also
// destroys the window when it goes.
std::unique_ptr<GlDevice> CreateGlDevice(SDL_Window* window, int width, int height,
                                         bool ownsWindow);

}  // namespace pelmora::platform
