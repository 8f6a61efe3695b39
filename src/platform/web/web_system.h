#pragma once

#include <optional>

#include "platform/sdl/sdl_system.h"

namespace pelmora::platform {

// The game on a web page: the desktop's SDL system, whose browser backend
// gives the canvas, its events and the mouse exactly as the desktop window
// does. What a page does differently is here: a message box is a box on the
// page that does not stop the game, nothing may block, since the browser runs
// the frame loop, and the pointer's trail comes from the page's own listener,
// which sees every motion the browser gathered into one event.
class WebSystem final : public SdlSystem {
 public:
  WebSystem();
  ~WebSystem() override;

  bool CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) override;
  // The browser wakes the frame loop; there is nothing to wait for here.
  void WaitEvent() override {}
  // The desktop's tick counts from the machine's start, so a game finds it far
  // from zero, as the day clock expects of its first phase; the page's own
  // clock starts at zero when the page opens, so this one counts from 1970.
  uint32_t TickMs() override;
  // A page cannot sleep inside a frame: the browser paces the frames.
  void Sleep(uint32_t) override {}
  // Shows the box on the page and writes it to the console; the game goes on.
  void ShowMessageBox(std::string_view caption, std::string_view text) override;
  // Writes the line to the browser's console.
  void Log(std::string_view line) override;

  // Where the page's listener last saw the pointer: the trail and the
  // position come from one source, so a pointer at rest ends the trail where
  // its last motion left it.
  PointerPosition PointerInClient() override;

  // One motion the page saw, in CSS pixels of a canvas of the given CSS size.
  void AddPageMotion(double x, double y, double canvasWidth, double canvasHeight);

 protected:
  // SDL hears of one motion a frame; the page's listener gives the trail all of them.
  void PointerMoved(PointerPosition) override {}

 private:
  std::optional<PointerPosition> lastMotion_;
};

}  // namespace pelmora::platform
