#pragma once

#include <SDL.h>

#include "core/pad_controls.h"

namespace pelmora::platform {

// A pad made of software with SDL's virtual joystick: it is reported, opened,
// mapped and read exactly as a pad on a cable, so whatever drives it (the
// headless driver, the tests) goes through the game's real pad path. Needs
// SDL's game-controller subsystem running.
class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad() { Disconnect(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Plugs the pad in, centred and with nothing pressed; false when SDL refuses
  // or when it is plugged in already.
  bool Connect();
  // Unplugs it; false when it was not plugged in.
  bool Disconnect();
  // The new level reaches SDL's event queue at its next pump.
  bool SetButton(PadButton button, bool down);
  bool SetAxis(PadAxis axis, int value);
  // The rumbles the game asked of this pad since it was made.
  int Rumbles() const { return rumbles_; }

 private:
  static int CountRumble(void* self, Uint16 low, Uint16 high);

  SDL_Joystick* joystick_ = nullptr;
  int rumbles_ = 0;
};

}  // namespace pelmora::platform
