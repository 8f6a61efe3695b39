/*
 * Registers a virtual joystick with SDL and feeds it button and axis levels through the handle
 * that Connect opens. That handle doubles as the plugged-in flag: while it is null, Disconnect and
 * both setters return false.
 */
#include "platform/pad/virtual_pad.h"

#include "platform/pad/sdl_pad_layout.h"

namespace pelmora::platform {

int VirtualPad::CountRumble(void* self, Uint16, Uint16) {
  // SDL passes back the userdata set in Connect; returning 0 reports success.
  static_cast<VirtualPad*>(self)->rumbles_ += 1;
  return 0;
}

bool VirtualPad::Connect() {
  if (joystick_ != nullptr) return false;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // A game-controller joystick whose buttons and axes are numbered as SDL's
  // controller enums: SDL maps it onto the standard layout by itself.
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Pelmora virtual pad";
  // SDL keeps this raw pointer while the pad is attached, so the object must stay at its address
  // until Disconnect.
  desc.userdata = this;
  desc.Rumble = &VirtualPad::CountRumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return false;
  joystick_ = SDL_JoystickOpen(index);
  // Without a handle Disconnect could not find the device, so it is detached here.
  if (joystick_ == nullptr) SDL_JoystickDetachVirtual(index);
  return joystick_ != nullptr;
}

bool VirtualPad::Disconnect() {
  if (joystick_ == nullptr) return false;
  // The id has to be read while the handle is open. Device indexes shift as other pads come and
  // go, so the loop finds the current one by id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) return SDL_JoystickDetachVirtual(index) == 0;
  }
  return false;
}

bool VirtualPad::SetButton(PadButton button, bool down) {
  const int sdlButton = SdlButton(button);
  return joystick_ != nullptr && sdlButton != SDL_CONTROLLER_BUTTON_INVALID &&
         SDL_JoystickSetVirtualButton(joystick_, sdlButton, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool VirtualPad::SetAxis(PadAxis axis, int value) {
  const int sdlAxis = SdlAxis(axis);
  return joystick_ != nullptr && sdlAxis != SDL_CONTROLLER_AXIS_INVALID &&
         SDL_JoystickSetVirtualAxis(joystick_, sdlAxis, static_cast<Sint16>(value)) == 0;
}

}  // namespace pelmora::platform
