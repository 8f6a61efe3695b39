/*
 * Runs the game's window, input, clock and messages on SDL. CreateGameWindow comes first, then
 * CreateDevice, which needs its window; DestroyGameWindow undoes both. PollEvent is where SDL's
 * queue is drained: it passes key, window and pad events on, and gathers clicks and wheel steps
 * that ReadMouse later hands out and resets. Pointer positions are converted from window
 * coordinates to game pixels before they leave this class. A quit asked for in a message box comes
 * back to the game as a posted close event.
 */
#include "platform/sdl/sdl_system.h"

#include <chrono>
#include <iostream>
#include <string>

#include "platform/sdl/display_check.h"
#include "platform/sdl/sdl_gl_context.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/window_fit.h"

namespace pelmora::platform {

// Unaffected by changes to the system clock. The value wraps after about 49.7 days, but an
// unsigned difference stays right across the wrap: from 4294967290 to 5 is 11 ms.
uint32_t MonotonicTickMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

namespace {

// Small enough for any desktop, large enough to read the text.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;
// More than any window frame: a desktop with this much room around the game's
// size needs no look at the frame.
constexpr int kFrameAllowance = 160;

// Works on keycodes, not scancodes, so letters follow the player's keyboard layout. Keys without a
// meaning of their own become kOther, so the game still learns that something was pressed.
Key GameKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return Key::kEscape;
    case SDLK_F1:
      return Key::kF1;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kEnter;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::kMinus;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // + without shift on most layouts
    case SDLK_KP_PLUS:
      return Key::kPlus;
    case SDLK_LEFTBRACKET:
      return Key::kLeftBracket;
    case SDLK_RIGHTBRACKET:
      return Key::kRightBracket;
    case SDLK_m:
      return Key::kM;
    case SDLK_TAB:
      return Key::kTab;
    case SDLK_a:
      return Key::kA;
    case SDLK_h:
      return Key::kH;
    case SDLK_PAGEUP:
      return Key::kPageUp;
    case SDLK_PAGEDOWN:
      return Key::kPageDown;
    case SDLK_l:
      return Key::kL;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    default:
      return Key::kOther;
  }
}

// Held keys count once, as their repeats are dropped. SDL may send both a window close and a quit
// for the same click, so the game can see kClose twice.
WindowEvent Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return {WindowEventKind::kClose};
    case SDL_KEYDOWN:
      if (e.key.repeat) return {};
      if (e.key.keysym.sym == SDLK_ESCAPE) return {WindowEventKind::kKeyDown, Key::kEscape};
      return {WindowEventKind::kKeyDown, GameKey(e.key.keysym.sym)};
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
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return {WindowEventKind::kFocusLost};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return {WindowEventKind::kFocusGained};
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
  // Can only be asked after the start above, which is when SDL picks its driver.
  if (VideoShowsNothing()) {
    // A window nobody can see would leave a game nobody can end.
    Log(kNoDisplayText);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  RequestGlContext();
  const std::string title(utf8Title);
  SDL_Rect usable{0, 0, 0, 0};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowSize size = InitialWindowSize(usable.w, usable.h);
  window_ = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    Log(std::string("SDL window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  // For a 640 by 480 window on an 800 by 600 desktop the width just passes (800), but 480 + 160 =
  // 640 exceeds 600, so the real frame is measured.
  if (size.width + kFrameAllowance > usable.w || size.height + kFrameAllowance > usable.h) {
    FitFrameOnDesktop(size, usable.w, usable.h);
  }
  // The size of the game's picture, not of the window: CreateDevice uses it, and InGamePixels
  // scales to the game's own coordinates.
  width_ = clientWidth;
  height_ = clientHeight;
  SDL_ShowCursor(SDL_DISABLE);
  // Without pads the game plays on with the mouse and the keys.
  if (std::string reason; !pads_.Start(reason)) Log("SDL game controllers: " + reason);
  return true;
}

// Shrinks the window when its frame would reach past the usable desktop. With borders of 4 left,
// right and below and 30 on top, an 800 by 600 client on an 800 by 600 desktop needs 808 by 634,
// so a new size is chosen for 792 by 566.
void SdlSystem::FitFrameOnDesktop(WindowSize client, int usableWidth, int usableHeight) {
  // The window manager frames the window after it is shown; wait briefly for it.
  int top = 0, left = 0, bottom = 0, right = 0;
  // At most 100 rounds of 10 ms, about a second; after that the last measured borders are used.
  for (int i = 0; i < 100; ++i) {
    SDL_PumpEvents();
    // The call can succeed with zero borders before the frame is there, hence the test on top.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top > 0) break;
    SDL_Delay(10);
  }
  if (client.width + left + right <= usableWidth && client.height + top + bottom <= usableHeight) {
    return;
  }
  const WindowSize framed =
      InitialWindowSize(usableWidth - left - right, usableHeight - top - bottom);
  SDL_SetWindowSize(window_, framed.width, framed.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// True means the key was used up here, and PollEvent then skips it, so Alt+Enter does not also
// reach the game as Enter. Repeats are refused so that a held F11 switches only once.
bool SdlSystem::HandleWindowKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  const SDL_Keycode key = e.key.keysym.sym;
  const bool altEnter =
      (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
  if (key != SDLK_F11 && !altEnter) return false;
  SetFullscreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
  return true;
}

void SdlSystem::SetFullscreen(bool fullscreen) {
  // Must be read before the switch, since afterwards SDL reports the full-screen size.
  // CurrentPlacement returns this size while full screen is on.
  if (fullscreen) SDL_GetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::optional<WindowPlacement> SdlSystem::CurrentPlacement() {
  if (window_ == nullptr) return std::nullopt;
  WindowPlacement placement;
  placement.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (placement.fullscreen) {
    placement.width = windowedSize_.width;
    placement.height = windowedSize_.height;
  } else {
    SDL_GetWindowSize(window_, &placement.width, &placement.height);
  }
  return placement;
}

void SdlSystem::RestorePlacement(const WindowPlacement& placement) {
  if (window_ == nullptr) return;
  // A size kept on a larger desktop does not fit this one: the first size,
  // already fitted to it, stays.
  SDL_Rect usable{0, 0, 0, 0};
  SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable);
  // A kept size of 1760 by 900 needs a usable area of at least 1920 by 1060.
  const bool fits = placement.width + kFrameAllowance <= usable.w &&
                    placement.height + kFrameAllowance <= usable.h;
  if (fits && placement.width >= kMinimumWidth && placement.height >= kMinimumHeight) {
    SDL_SetWindowSize(window_, placement.width, placement.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // Comes after the resize, so that SetFullscreen notes the restored size as the windowed one.
  if (placement.fullscreen) SetFullscreen(true);
}

GraphicsDevice* SdlSystem::CreateDevice() {
  // The false leaves the window to this class; DestroyGameWindow destroys it.
  device_ = CreateGlDevice(window_, width_, height_, false);
  // Applies to the current OpenGL context, so it has to follow the device's creation.
  SDL_GL_SetSwapInterval(1);
  return device_.get();
}

void SdlSystem::DestroyGameWindow() {
  // The device goes first because its context was made on this window. Nulling the pointer lets
  // the destructor call this again after an explicit call.
  device_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool SdlSystem::PollEvent(WindowEvent& event) {
  // Posted events go ahead of anything waiting in SDL's queue.
  if (!posted_.empty()) {
    event = posted_.front();
    posted_.pop_front();
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Remembers a press even if the button is up again before ReadMouse looks, so a quick click is
    // not lost.
    if (e.type == SDL_MOUSEBUTTONDOWN) pressedSinceRead_ |= SDL_BUTTON(e.button.button);
    if (e.type == SDL_MOUSEMOTION) PointerMoved(InGamePixels({e.motion.x, e.motion.y}));
    if (e.type == SDL_MOUSEWHEEL) {
      // Flipped (natural) scrolling reports the opposite sign; negating it gives one direction for
      // both settings.
      wheelSinceRead_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
    }
    if (HandleWindowKey(e)) continue;
    if (const std::optional<WindowEvent> pad = pads_.Translate(e)) {
      event = *pad;
      return true;
    }
    event = Translate(e);
    // Events without a meaning for the game are passed over, and the loop goes on until one counts
    // or the queue is empty.
    if (event.kind != WindowEventKind::kNone) return true;
  }
  return false;
}

void SdlSystem::WaitEvent() {
  // With a null argument SDL leaves the event in its queue for PollEvent. A posted event is not in
  // that queue, so waiting then could block while there is work to do.
  if (posted_.empty()) SDL_WaitEvent(nullptr);
}

void SdlSystem::PostClose() { posted_.push_back({WindowEventKind::kClose}); }

PointerPosition SdlSystem::WindowOuterPosition() {
  int x = 0, y = 0, top = 0, left = 0;
  if (window_ != nullptr) {
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
  }
  // SDL gives the position of the client area: at (104, 130) with a left border of 4 and a top
  // border of 30, the outer corner is (100, 100).
  return {x - left, y - top};
}

// Movement and wheel are counted since the previous call, so each call uses them up and a second
// reader would miss them.
bool SdlSystem::ReadMouse(MouseState& state) {
  const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr) | pressedSinceRead_;
  pressedSinceRead_ = 0;
  const PointerPosition pointer = PointerInClient();
  state = MouseState{};
  state.lX = pointer.x - lastPointer_.x;
  state.lY = pointer.y - lastPointer_.y;
  state.lZ = wheelSinceRead_;
  wheelSinceRead_ = 0;
  lastPointer_ = pointer;
  // The game's order is left, right, middle, while SDL numbers the middle button before the right.
  const uint32_t masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
  for (int i = 0; i < 3; ++i)
    state.rgbButtons[i] = (buttons & masks[i]) ? uint8_t{0x80} : uint8_t{0};
  return true;
}

WindowSize SdlSystem::CurrentWindowSize() {
  // The game size stands in when there is no window. Window units are used, not drawable pixels,
  // because SDL reports the mouse in them on high-density displays too.
  WindowSize size{width_, height_};
  if (window_ != nullptr) SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

PointerPosition SdlSystem::InGamePixels(PointerPosition windowPoint) {
  const WindowSize size = CurrentWindowSize();
  return ToGamePixels(windowPoint, size.width, size.height);
}

PointerPosition SdlSystem::PointerInClient() {
  // Over the window the position comes with every motion event. Some X servers
  // refresh the global position only on raw device motion (never for warped or
  // synthetic pointers), so it serves only once the pointer has left the window,
  // where it keeps following it.
  if (window_ != nullptr && SDL_GetMouseFocus() == window_) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return InGamePixels({x, y});
  }
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (window_ != nullptr) SDL_GetWindowPosition(window_, &wx, &wy);
  // Left of or above the window the difference is negative: a pointer at x 50 with the window at
  // 200 gives -150 before scaling.
  return InGamePixels({gx - wx, gy - wy});
}

bool SdlSystem::ControlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

uint32_t SdlSystem::TickMs() { return MonotonicTickMs(); }

uint64_t SdlSystem::PerformanceCounter() { return SDL_GetPerformanceCounter(); }

uint64_t SdlSystem::PerformanceFrequency() { return SDL_GetPerformanceFrequency(); }

void SdlSystem::Sleep(uint32_t ms) { SDL_Delay(ms); }

void SdlSystem::ShowMessageBox(std::string_view caption, std::string_view text) {
  if (quitAsked_) {
    // The player already asked to leave: the rest only goes to stderr.
    PresentMessage(caption, text, std::cerr, {});
    return;
  }
  // A window without its device shows nothing; the box stands in its place.
  if (window_ != nullptr && device_ == nullptr) SDL_HideWindow(window_);
  // The window is passed on only with a live device, as the box over the game needs one.
  if (ShowSdlMessage(caption, text, device_ != nullptr ? window_ : nullptr) ==
      BoxOutcome::kQuitAsked) {
    // Silences later boxes, while the posted close lets the game end through its normal event
    // path.
    quitAsked_ = true;
    PostClose();
  }
}

void SdlSystem::Log(std::string_view line) { std::cerr << line << '\n'; }

}  // namespace pelmora::platform
