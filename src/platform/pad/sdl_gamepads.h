#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "core/system.h"

namespace pelmora::platform {

// SDL's game controllers as the game's pad events. A pad is opened the moment
// SDL reports it (those already plugged in are reported when the subsystem
// starts) and closed the moment it goes; buttons and sticks come as SDL maps
// them onto its standard layout, so any pad SDL knows works the same.
class SdlGamepads {
 public:
  // A driver that replays input takes only virtual pads, so that a pad plugged
  // into the machine cannot change a run.
  enum class Accept { kAnyPad, kVirtualOnly };
  explicit SdlGamepads(Accept accept = Accept::kAnyPad) : accept_(accept) {}
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Starts SDL's game-controller subsystem; false, with SDL's reason, when it
  // cannot start (the game then plays without pads).
  bool Start(std::string& reason);
  // The pad event an SDL event stands for; nothing for every other event.
  std::optional<WindowEvent> Translate(const SDL_Event& e);
  void Rumble(uint16_t strength, uint32_t ms);

 private:
  bool Opened(SDL_JoystickID id) const { return open_.contains(id); }

  Accept accept_;
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace pelmora::platform
