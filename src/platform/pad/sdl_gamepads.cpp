/*
 * Turns SDL controller events into the game's pad events, with open_ deciding which pads count.
 * Translate enters a pad in that map when it is added and drops it when it is removed; button and
 * axis events from an id outside the map yield nothing. Rumble and the destructor walk the same
 * map.
 */
#include "platform/pad/sdl_gamepads.h"

#include "platform/pad/sdl_pad_layout.h"

namespace pelmora::platform {

// Controllers are closed while their subsystem still runs. SDL counts subsystem starts, so the
// quit happens only if Start succeeded.
SdlGamepads::~SdlGamepads() {
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Start(std::string& reason) {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    reason = SDL_GetError();
    return false;
  }
  started_ = true;
  return true;
}

std::optional<WindowEvent> SdlGamepads::Translate(const SDL_Event& e) {
  WindowEvent event;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is the device index here, the instance id everywhere else.
      if (accept_ == Accept::kVirtualOnly && !SDL_JoystickIsVirtual(e.cdevice.which)) return {};
      // Opening a pad again would raise SDL's reference count on it, while the map closes each id
      // once.
      if (Opened(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) return {};
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (controller == nullptr) return {};
      open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
      event.kind = WindowEventKind::kPadAdded;
      return event;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = open_.find(e.cdevice.which);
      // A pad that was turned away when added, such as a real one under kVirtualOnly, also leaves
      // without an event.
      if (found == open_.end()) return {};
      SDL_GameControllerClose(found->second);
      open_.erase(found);
      event.kind = WindowEventKind::kPadRemoved;
      return event;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!Opened(e.cbutton.which)) return {};
      event.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventKind::kPadButtonDown
                                                      : WindowEventKind::kPadButtonUp;
      event.button = GameButton(e.cbutton.button);
      // Buttons without a row in kSdlButtons, such as SDL's Back, end here.
      if (event.button == PadButton::kOther) return {};
      return event;
    case SDL_CONTROLLERAXISMOTION:
      if (!Opened(e.caxis.which)) return {};
      event.kind = WindowEventKind::kPadAxis;
      event.axis = GameAxis(e.caxis.axis);
      // Passed on as SDL gives it, -32768 to 32767, with no dead zone applied.
      event.axisValue = e.caxis.value;
      if (event.axis == PadAxis::kOther) return {};
      return event;
    default:
      return {};
  }
}

void SdlGamepads::Rumble(uint16_t strength, uint32_t ms) {
  // A pad without motors refuses, which is fine: the rumble only adds to what
  // the screen and the sound already say.
  for (const auto& [id, controller] : open_) {
    SDL_GameControllerRumble(controller, strength, strength, ms);
  }
}

}  // namespace pelmora::platform
