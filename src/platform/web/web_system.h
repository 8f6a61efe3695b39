#pragma once

#include "core/system.h"
#include "platform/sdl/sdl_system.h"

namespace pelmora::platform {

// The game on a web page: SDL's browser backend gives the canvas, its events
// and the mouse, exactly as the desktop window does. What a page does
// differently is here: a message box is a box on the page that does not stop
// the game, and nothing may block, since the browser runs the frame loop.
class WebSystem final : public System {
 public:
  bool CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) override;
  GraphicsDevice* CreateDevice() override { return window_.CreateDevice(); }
  void DestroyGameWindow() override { window_.DestroyGameWindow(); }
  bool PollEvent(WindowEvent& event) override { return window_.PollEvent(event); }
  // The browser wakes the frame loop; there is nothing to wait for here.
  void WaitEvent() override {}
  void PostClose() override { window_.PostClose(); }
  PointerPosition WindowOuterPosition() override { return window_.WindowOuterPosition(); }
  bool ReadMouse(MouseState& state) override { return window_.ReadMouse(state); }
  PointerPosition PointerInClient() override { return window_.PointerInClient(); }
  bool ControlHeld() override { return window_.ControlHeld(); }
  void TakePointerTrailY(std::vector<int>& trail) override { window_.TakePointerTrailY(trail); }
  // The browser's gamepads reach SDL as on the desktop.
  void RumblePad(uint16_t strength, uint32_t ms) override { window_.RumblePad(strength, ms); }
  // The desktop's tick counts from the machine's start, so a game finds it far
  // from zero, as the day clock expects of its first phase; the page's own
  // clock starts at zero when the page opens, so this one counts from 1970.
  uint32_t TickMs() override;
  uint64_t PerformanceCounter() override { return window_.PerformanceCounter(); }
  uint64_t PerformanceFrequency() override { return window_.PerformanceFrequency(); }
  // A page cannot sleep inside a frame: the browser paces the frames.
  void Sleep(uint32_t) override {}
  // Shows the box on the page and writes it to the console; the game goes on.
  void ShowMessageBox(std::string_view caption, std::string_view text) override;
  // Writes the line to the browser's console.
  void Log(std::string_view line) override;

 private:
  SdlSystem window_;
};

}  // namespace pelmora::platform
