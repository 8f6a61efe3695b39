#pragma once

#include <SDL.h>

#include <deque>
#include <memory>

#include "core/system.h"
#include "platform/gl/gl_device.h"
#include "platform/pad/sdl_gamepads.h"
#include "platform/pointer_trail.h"
#include "platform/window_fit.h"

namespace pelmora::platform {

// The game in a real SDL window with an OpenGL 3.3 core context. The window
// can take any size; pointer positions are reported in game pixels. The page
// runs on it too (WebSystem), changing only what a browser does otherwise.
class SdlSystem : public System {
 public:
  SdlSystem();
  ~SdlSystem() override;

  bool CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) override;
  GraphicsDevice* CreateDevice() override;
  void DestroyGameWindow() override;
  std::optional<WindowPlacement> CurrentPlacement() override;
  void RestorePlacement(const WindowPlacement& placement) override;
  void SetFullscreen(bool fullscreen) override;
  bool PollEvent(WindowEvent& event) override;
  void WaitEvent() override;
  void PostClose() override;
  PointerPosition WindowOuterPosition() override;
  bool ReadMouse(MouseState& state) override;
  PointerPosition PointerInClient() override;
  void TakePointerTrailY(std::vector<int>& trail) override { trail_.Take(trail); }
  bool ControlHeld() override;
  void RumblePad(uint16_t strength, uint32_t ms) override { pads_.Rumble(strength, ms); }
  uint32_t TickMs() override;
  uint64_t PerformanceCounter() override;
  uint64_t PerformanceFrequency() override;
  void Sleep(uint32_t ms) override;
  // Drawn with the game's face over the window (see sdl_message_boxes.h),
  // written to stderr too; a quit while it is up closes the game.
  void ShowMessageBox(std::string_view caption, std::string_view text) override;
  // Prints the line on stderr.
  void Log(std::string_view line) override;

 protected:
  // A motion the window reported, in game pixels: its y joins the trail.
  virtual void PointerMoved(PointerPosition gamePixels) { trail_.Add(gamePixels.y); }
  PointerTrail& Trail() { return trail_; }
  // A point in the window's coordinates (SDL's motion units) in game pixels.
  PointerPosition InGamePixels(PointerPosition windowPoint);
  // The window's size in SDL's motion units.
  WindowSize CurrentWindowSize();

 private:
  // F11 and Alt+Enter switch between the window and the desktop's full screen;
  // true when the event was such a key.
  bool HandleWindowKey(const SDL_Event& e);
  // Shrinks the window, keeping the picture's shape, until it fits the usable
  // desktop with its frame.
  void FitFrameOnDesktop(WindowSize client, int usableWidth, int usableHeight);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<GlDevice> device_;
  std::deque<WindowEvent> posted_;
  int width_ = 0, height_ = 0;
  PointerPosition lastPointer_;
  PointerTrail trail_;  // every motion's y, for strokes quicker than a frame
  SdlGamepads pads_;
  // The size the window had before it went full screen, to come back to.
  WindowSize windowedSize_{0, 0};
  // Buttons pressed since the last ReadMouse: a click that begins and ends
  // within one slow frame still reaches the game as a press.
  uint32_t pressedSinceRead_ = 0;
  // Wheel notches since the last ReadMouse, positive away from the player.
  int32_t wheelSinceRead_ = 0;
  // A message box was ended by closing the game or a signal.
  bool quitAsked_ = false;
};

// Milliseconds of the system's monotonic clock, wrapping at 2^32 like the
// millisecond tick of a machine that has been up a while.
uint32_t MonotonicTickMs();

}  // namespace pelmora::platform
