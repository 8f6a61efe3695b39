#include "platform/sdl/sdl_system.h"

#include <chrono>
#include <iostream>
#include <string>

#include "platform/sdl/sdl_gl_context.h"

namespace pelmora::platform {

uint32_t MonotonicTickMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

namespace {

WindowEvent Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return {WindowEventKind::kClose};
    case SDL_KEYDOWN:
      if (e.key.repeat) return {};
      if (e.key.keysym.sym == SDLK_ESCAPE) return {WindowEventKind::kKeyDown, Key::kEscape};
      if (e.key.keysym.sym == SDLK_F1) return {WindowEventKind::kKeyDown, Key::kF1};
      return {WindowEventKind::kKeyDown, Key::kOther};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return {WindowEventKind::kClose};
        case SDL_WINDOWEVENT_MOVED:
          return {WindowEventKind::kMoved};
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return {WindowEventKind::kMinimized};
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
          return {WindowEventKind::kShown};
        default:
          return {};
      }
    default:
      return {};
  }
}

}  // namespace

SdlSystem::SdlSystem() = default;

SdlSystem::~SdlSystem() { DestroyGameWindow(); }

bool SdlSystem::CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("SDL video: ") + SDL_GetError());
    return false;
  }
  RequestGlCoreContext();
  const std::string title(utf8Title);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             clientWidth, clientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window_ == nullptr) {
    Log(std::string("SDL window: ") + SDL_GetError());
    return false;
  }
  width_ = clientWidth;
  height_ = clientHeight;
  SDL_ShowCursor(SDL_DISABLE);
  return true;
}

GraphicsDevice* SdlSystem::CreateDevice() {
  device_ = CreateGlDevice(window_, width_, height_, false);
  SDL_GL_SetSwapInterval(1);
  return device_.get();
}

void SdlSystem::DestroyGameWindow() {
  device_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool SdlSystem::PollEvent(WindowEvent& event) {
  if (!posted_.empty()) {
    event = posted_.front();
    posted_.pop_front();
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    event = Translate(e);
    if (event.kind != WindowEventKind::kNone) return true;
  }
  return false;
}

void SdlSystem::WaitEvent() {
  if (posted_.empty()) SDL_WaitEvent(nullptr);
}

void SdlSystem::PostClose() { posted_.push_back({WindowEventKind::kClose}); }

PointerPosition SdlSystem::WindowOuterPosition() {
  int x = 0, y = 0, top = 0, left = 0;
  if (window_ != nullptr) {
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
  }
  return {x - left, y - top};
}

bool SdlSystem::ReadMouse(MouseState& state) {
  const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
  const PointerPosition pointer = PointerInClient();
  state = MouseState{};
  state.lX = pointer.x - lastPointer_.x;
  state.lY = pointer.y - lastPointer_.y;
  lastPointer_ = pointer;
  const uint32_t masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
  for (int i = 0; i < 3; ++i)
    state.rgbButtons[i] = (buttons & masks[i]) ? uint8_t{0x80} : uint8_t{0};
  return true;
}

PointerPosition SdlSystem::PointerInClient() {
  // The global position keeps following the pointer when it leaves the window.
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (window_ != nullptr) SDL_GetWindowPosition(window_, &wx, &wy);
  return {gx - wx, gy - wy};
}

uint32_t SdlSystem::TickMs() { return MonotonicTickMs(); }

uint64_t SdlSystem::PerformanceCounter() { return SDL_GetPerformanceCounter(); }

uint64_t SdlSystem::PerformanceFrequency() { return SDL_GetPerformanceFrequency(); }

void SdlSystem::Sleep(uint32_t ms) { SDL_Delay(ms); }

void SdlSystem::ShowMessageBox(std::string_view caption, std::string_view text) {
  const std::string c(caption), t(text);
  Log(c + ": " + t);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), t.c_str(), window_);
}

void SdlSystem::Log(std::string_view line) { std::cerr << line << '\n'; }

}  // namespace pelmora::platform
