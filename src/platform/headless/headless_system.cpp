#include "platform/headless/headless_system.h"

#include "platform/message_box/message_router.h"

namespace pelmora::platform {

HeadlessSystem::HeadlessSystem(uint32_t tickStartMs, DeviceFactory deviceFactory)
    : deviceFactory_(std::move(deviceFactory)), tickMs_(tickStartMs) {}

HeadlessSystem::~HeadlessSystem() = default;

void HeadlessSystem::AdvanceClocks(uint32_t ms) {
  tickMs_ += ms;
  elapsedMicroseconds_ += static_cast<uint64_t>(ms) * 1000;
}

bool HeadlessSystem::CreateGameWindow(std::string_view, int, int) {
  // A real window is shown as it is created, which makes the game active.
  events_.push_back({WindowEventKind::kShown});
  return true;
}

GraphicsDevice* HeadlessSystem::CreateDevice() {
  device_ = deviceFactory_();
  return device_.get();
}

void HeadlessSystem::DestroyGameWindow() { device_.reset(); }

bool HeadlessSystem::PollEvent(WindowEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

bool HeadlessSystem::ReadMouse(MouseState& state) {
  state = MouseState{};
  state.lX = pointer_.x - lastPointer_.x;
  state.lY = pointer_.y - lastPointer_.y;
  state.lZ = wheel_;
  wheel_ = 0;
  lastPointer_ = pointer_;
  const bool buttons[3] = {leftDown_, rightDown_, middleDown_};
  for (int i = 0; i < 3; ++i) state.rgbButtons[i] = buttons[i] ? uint8_t{0x80} : uint8_t{0};
  return true;
}

void HeadlessSystem::ShowMessageBox(std::string_view caption, std::string_view text) {
  // Recorded as a player would see it, cut like every box.
  messages_.emplace_back(std::string(caption), BoundedMessage(text));
}

}  // namespace pelmora::platform
