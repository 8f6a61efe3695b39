/*
 * Makes the OpenGL context for an SDL window and wraps it so that a GlDevice can own it.
 * RequestGlContext sets the attributes first, the caller then creates the window, and
 * CreateGlDevice makes the context current before building the device on it. Failures are logged
 * and come back as null.
 */
#include "platform/sdl/sdl_gl_context.h"

#include <exception>
#include <string>

#include "core/services.h"

namespace pelmora::platform {

namespace {

// Owns the context and, if told so, the window. The context is deleted first because it belongs to
// the window.
class SdlGlContext final : public GlContext {
 public:
  SdlGlContext(SDL_Window* window, SDL_GLContext context, bool ownsWindow)
      : window_(window), context_(context), ownsWindow_(ownsWindow) {}
  ~SdlGlContext() override {
    SDL_GL_DeleteContext(context_);
    if (ownsWindow_) SDL_DestroyWindow(window_);
  }
  void Swap() override { SDL_GL_SwapWindow(window_); }
  WindowSize DrawableSize() override {
    WindowSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  bool ownsWindow_;
};

}  // namespace

void RequestGlContext() {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlDevice> CreateGlDevice(SDL_Window* window, int width, int height,
                                         bool ownsWindow) {
  // No window means no device, without a log line.
  if (window == nullptr) return nullptr;
  SDL_GLContext raw = SDL_GL_CreateContext(window);
  if (raw == nullptr) {
    Log(std::string("OpenGL context: ") + SDL_GetError());
    // No SdlGlContext exists yet to destroy an owned window, so it is done by hand here.
    if (ownsWindow) SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, raw);
  // From here the wrapper is responsible for cleaning up: if the GlDevice constructor throws,
  // destroying the wrapper releases the context and any owned window.
  auto context = std::make_unique<SdlGlContext>(window, raw, ownsWindow);
  try {
    return std::make_unique<GlDevice>(width, height, std::move(context));
  } catch (const std::exception& error) {
    Log(std::string("OpenGL device: ") + error.what());
    return nullptr;
  }
}

}  // namespace pelmora::platform
