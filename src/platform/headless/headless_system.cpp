#include "platform/headless/headless_system.h"

#include <SDL.h>

#include "platform/message_box/message_router.h"
#include "platform/pad/sdl_gamepads.h"
#include "platform/pad/virtual_pad.h"

namespace pelmora::platform {

HeadlessSystem::HeadlessSystem(uint32_t tickStartMs, DeviceFactory deviceFactory)
    : deviceFactory_(std::move(deviceFactory)), tickMs_(tickStartMs) {}

HeadlessSystem::~HeadlessSystem() {
  // The pad goes before the subsystem it lives in.
  pad_.reset();
  pads_.reset();
}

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

bool HeadlessSystem::ConnectPad() {
  if (pads_ == nullptr) {
    // The offscreen window never has the focus, which would hold back every
    // pad event as a real window without the focus does.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    auto pads = std::make_unique<SdlGamepads>(SdlGamepads::Accept::kVirtualOnly);
    if (std::string reason; !pads->Start(reason)) {
      Log("SDL game controllers: " + reason);
      return false;
    }
    pads_ = std::move(pads);
    pad_ = std::make_unique<VirtualPad>();
  }
  return TakePadEvents(pad_->Connect());
}

bool HeadlessSystem::DisconnectPad() {
  return TakePadEvents(pad_ != nullptr && pad_->Disconnect());
}

bool HeadlessSystem::SetPadButton(PadButton button, bool down) {
  return TakePadEvents(pad_ != nullptr && pad_->SetButton(button, down));
}

bool HeadlessSystem::SetPadAxis(PadAxis axis, int value) {
  return TakePadEvents(pad_ != nullptr && pad_->SetAxis(axis, value));
}

bool HeadlessSystem::TakePadEvents(bool changed) {
  if (!changed) return false;
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                        SDL_CONTROLLERDEVICEREMAPPED) > 0) {
    if (const std::optional<WindowEvent> event = pads_->Translate(e)) events_.push_back(*event);
  }
  // The rest (the joystick's own events, the offscreen window's) means nothing
  // here and must not pile up.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return true;
}

int HeadlessSystem::PadRumbles() const { return pad_ != nullptr ? pad_->Rumbles() : 0; }

void HeadlessSystem::RumblePad(uint16_t strength, uint32_t ms) {
  if (pads_ != nullptr) pads_->Rumble(strength, ms);
}

}  // namespace pelmora::platform
