#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/pad_controls.h"

namespace pelmora::platform {

class GraphicsDevice;

// What the message loop sees of the window system, already reduced to the
// cases the window procedure tells apart.
enum class WindowEventKind {
  kNone,
  kClose,      // the user or the game asked the window to close
  kMoved,      // the outer rectangle moved
  kMinimized,  // minimised, or hidden because another window was maximised
  kShown,      // shown, restored or exposed
  kKeyDown,
  kFocusLost,    // the player went to another window
  kFocusGained,  // and came back
  kKeyUp,        // a held key let go (for the keys that act while held)
  kPadAdded,     // a gamepad was connected (or was there when the game started)
  kPadRemoved,
  kPadButtonDown,
  kPadButtonUp,
  kPadAxis,  // a stick moved: one event per change, every one between two frames
};

// The keys the game acts on; the volume keys by what they are printed with.
enum class Key {
  kOther,
  kEscape,
  kF1,
  kSpace,
  kEnter,
  kMinus,
  kPlus,
  kLeftBracket,
  kRightBracket,
  kM,
  kL,
  // The genre's text keys: hide the window, auto, the history, skip (while held,
  // as the pad's button sends it), skip on and off, and the history's pages.
  kH,
  kA,
  kPageUp,
  kCtrl,
  kTab,
  kPageDown,
  kUp,  // the arrow keys move through the menus
  kDown,
  kLeft,
  kRight
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::kNone;
  Key key = Key::kOther;
  PadButton button = PadButton::kOther;
  PadAxis axis = PadAxis::kOther;
  int axisValue = 0;  // -32768 to 32767; up and left are negative
};

// The 16-byte mouse record of the game: three relative axes (lZ is the wheel:
// notches turned since the last read, positive away from the player), then four
// buttons (left, right, middle) whose high bit is set while held.
struct MouseState {
  int32_t lX = 0, lY = 0, lZ = 0;
  uint8_t rgbButtons[4] = {};
};
static_assert(sizeof(MouseState) == 16);

struct PointerPosition {
  int x = 0, y = 0;
};

inline constexpr size_t kPointerTrailLimit = 1024;

// The window as the player left it: its client size and whether it filled the screen.
struct WindowPlacement {
  int width = 0, height = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

// Window, event queue, clocks, mouse and message boxes.
class System {
 public:
  virtual ~System() = default;

  virtual bool CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) = 0;
  // The device of the game window; null when it cannot be created.
  virtual GraphicsDevice* CreateDevice() = 0;
  virtual void DestroyGameWindow() = 0;
  // The window's placement to keep for the next run; nothing without a real window.
  virtual std::optional<WindowPlacement> CurrentPlacement() { return std::nullopt; }
  // Gives the window a placement kept from an earlier run.
  virtual void RestorePlacement(const WindowPlacement&) {}
  // Fills the screen with the window, or gives it back its size; nothing without a real window.
  virtual void SetFullscreen(bool) {}

  // Takes the next waiting event without blocking; false when none is waiting.
  virtual bool PollEvent(WindowEvent& event) = 0;
  // Blocks until an event is waiting.
  virtual void WaitEvent() = 0;
  // Queues a close request, as posting WM_CLOSE does.
  virtual void PostClose() = 0;
  virtual PointerPosition WindowOuterPosition() = 0;

  // False when the mouse cannot be read this frame; the caller keeps its last state.
  virtual bool ReadMouse(MouseState& state) = 0;
  // Pointer position in client-area pixels.
  virtual PointerPosition PointerInClient() = 0;
  // The pointer's y in client-area pixels at each motion the window reported since
  // the previous call, oldest first (at most the newest kPointerTrailLimit). A stroke
  // quicker than the frame rate turns round between two frames; the trail keeps the
  // turn. A system that sees no motions leaves the trail empty.
  virtual void TakePointerTrailY(std::vector<int>& trail) { trail.clear(); }
  // Whether a Ctrl key is held now (the reader skips while it is).
  virtual bool ControlHeld() { return false; }
  // Shakes every connected pad that can, at a strength from 0 to 65535, for ms
  // milliseconds; nothing without one.
  virtual void RumblePad(uint16_t /*strength*/, uint32_t /*ms*/) {}

  virtual uint32_t TickMs() = 0;
  virtual uint64_t PerformanceCounter() = 0;
  virtual uint64_t PerformanceFrequency() = 0;
  virtual void Sleep(uint32_t ms) = 0;

  // A modal box with one OK button; texts are UTF-8.
  virtual void ShowMessageBox(std::string_view caption, std::string_view text) = 0;

  // One line of the platform's own diagnostics (a device that cannot be opened,
  // a missing converter), for whoever runs the game rather than the player.
  virtual void Log(std::string_view line) = 0;
};

}  // namespace pelmora::platform
