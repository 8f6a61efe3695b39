#include "platform/sdl/box_event_loop.h"

namespace pelmora::platform {

namespace {

// Long enough to cost nothing, short enough for a signal SDL has noted but not
// yet turned into a quit event.
constexpr int kWaitSliceMs = 100;

bool IsOkKey(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE;
}

// The outcome of one event, or kNotShown while the box stays.
BoxOutcome Handle(const SDL_Event& e, const BoxWindowView& view, uint32_t windowId) {
  switch (e.type) {
    case SDL_QUIT:
      return BoxOutcome::kQuitAsked;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId) break;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        return view.closeMeansQuit ? BoxOutcome::kQuitAsked : BoxOutcome::kAcknowledged;
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        view.draw();
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.windowID == windowId && IsOkKey(e.key.keysym.sym)) return BoxOutcome::kAcknowledged;
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID == windowId && e.button.button == SDL_BUTTON_LEFT &&
          view.hitsOk(e.button.x, e.button.y)) {
        return BoxOutcome::kAcknowledged;
      }
      break;
    default:
      break;
  }
  return BoxOutcome::kNotShown;
}

}  // namespace

BoxOutcome WaitForOk(const BoxWindowView& view) {
  const int cursorWas = SDL_ShowCursor(SDL_QUERY);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_RaiseWindow(view.window);
  view.draw();
  const uint32_t windowId = SDL_GetWindowID(view.window);
  BoxOutcome outcome = BoxOutcome::kNotShown;
  while (outcome == BoxOutcome::kNotShown) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kWaitSliceMs) == 1) outcome = Handle(e, view, windowId);
  }
  SDL_ShowCursor(cursorWas);
  return outcome;
}

}  // namespace pelmora::platform
