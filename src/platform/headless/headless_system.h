#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/graphics_device.h"
#include "core/system.h"
#include "platform/pointer_trail.h"

namespace pelmora::platform {

class SdlGamepads;
class VirtualPad;

// The game without a window: virtual clocks, a scripted mouse and keyboard, and
// message boxes that are recorded instead of shown. The device comes from a
// factory (an offscreen OpenGL context, or a recording fake in tests).
class HeadlessSystem final : public System {
 public:
  using DeviceFactory = std::function<std::unique_ptr<GraphicsDevice>()>;
  using Message = std::pair<std::string, std::string>;  // caption, text

  HeadlessSystem(uint32_t tickStartMs, DeviceFactory deviceFactory);
  ~HeadlessSystem() override;

  // Scripting.
  void SetPointer(int x, int y) {
    pointer_ = {x, y};
    trail_.Add(y);
  }
  void SetLeftButton(bool down) { leftDown_ = down; }
  void SetRightButton(bool down) { rightDown_ = down; }
  void SetMiddleButton(bool down) { middleDown_ = down; }
  // Notches of the wheel, positive away from the player, seen by the next mouse read.
  void TurnWheel(int notches) { wheel_ += notches; }
  void SetControl(bool held) { controlHeld_ = held; }
  void PressKey(Key key) { events_.push_back({WindowEventKind::kKeyDown, key}); }
  void QueueEvent(WindowEvent event) { events_.push_back(event); }
  // A virtual pad, through SDL's game-controller path as a real one: each change
  // is taken from SDL at once, so that several before one frame are all seen.
  // False when SDL refuses (or the pad is not there, or is there already).
  bool ConnectPad();
  bool DisconnectPad();
  bool SetPadButton(PadButton button, bool down);
  bool SetPadAxis(PadAxis axis, int value);
  // The rumbles the game asked of the virtual pad.
  int PadRumbles() const;
  // Advances the millisecond tick and the seconds counter together.
  void AdvanceClocks(uint32_t ms);
  const std::vector<Message>& Messages() const { return messages_; }
  const std::vector<std::string>& LogLines() const { return logLines_; }
  GraphicsDevice* Device() { return device_.get(); }

  bool CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) override;
  GraphicsDevice* CreateDevice() override;
  void DestroyGameWindow() override;
  bool PollEvent(WindowEvent& event) override;
  void WaitEvent() override {}
  void PostClose() override { events_.push_back({WindowEventKind::kClose}); }
  PointerPosition WindowOuterPosition() override { return {}; }
  bool ReadMouse(MouseState& state) override;
  PointerPosition PointerInClient() override { return pointer_; }
  void TakePointerTrailY(std::vector<int>& trail) override { trail_.Take(trail); }
  bool ControlHeld() override { return controlHeld_; }
  void RumblePad(uint16_t strength, uint32_t ms) override;
  uint32_t TickMs() override { return tickMs_; }
  uint64_t PerformanceCounter() override { return elapsedMicroseconds_; }
  uint64_t PerformanceFrequency() override { return 1000000; }
  void Sleep(uint32_t) override {}
  void ShowMessageBox(std::string_view caption, std::string_view text) override;
  void Log(std::string_view line) override { logLines_.emplace_back(line); }

 private:
  // Moves SDL's pad events into the game's queue.
  bool TakePadEvents(bool changed);

  DeviceFactory deviceFactory_;
  std::unique_ptr<GraphicsDevice> device_;
  std::deque<WindowEvent> events_;
  std::vector<Message> messages_;
  std::vector<std::string> logLines_;
  PointerPosition pointer_;
  PointerPosition lastPointer_;
  PointerTrail trail_;
  bool leftDown_ = false;
  bool rightDown_ = false;
  bool middleDown_ = false;
  bool controlHeld_ = false;
  int32_t wheel_ = 0;
  // Started with the first pad, so that runs without one never touch SDL's input.
  std::unique_ptr<SdlGamepads> pads_;
  std::unique_ptr<VirtualPad> pad_;
  uint32_t tickMs_;
  uint64_t elapsedMicroseconds_ = 0;
};

// A device on an offscreen OpenGL 3.3 core context (no display needed); null,
// with the reason logged, when the machine cannot provide one.
std::unique_ptr<GraphicsDevice> CreateOffscreenGlDevice(int width, int height);

}  // namespace pelmora::platform
