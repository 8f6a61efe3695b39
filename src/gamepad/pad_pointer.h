#pragma once

#include "core/pad_controls.h"
#include "core/system.h"

namespace pelmora {

// How far a stick is tilted once its dead zone is taken out: 0 inside the dead
// zone (a stick at rest never reads quite 0), rising to 1 at full tilt, in the
// stick's own direction (y down).
struct StickTilt {
  float x = 0, y = 0;
};
inline constexpr float kStickDeadZone = 0.25f;
StickTilt TiltBeyondDeadZone(int axisX, int axisY);

// Pixels a second for a tilt held so long: slow near the centre for aiming,
// and quicker the longer the stick is held, so crossing the screen takes a moment.
inline constexpr float kPointerTopSpeed = 1400.0f;
inline constexpr float kPointerRampSeconds = 0.6f;
StickTilt PointerVelocity(StickTilt tilt, float heldSeconds);

// The pointer the left stick moves, and the d-pad where it has nothing to jump
// between. It keeps its fractions of a pixel and stays on the screen.
class PadPointer {
 public:
  void Place(platform::PointerPosition at);
  void SetAxis(platform::PadAxis axis, int value);
  void SetDpad(platform::PadButton button, bool down);
  // Moves on by `seconds` of the stick or the held d-pad; false when neither moves it.
  bool Move(float seconds);
  platform::PointerPosition Position() const;
  void Reset() { *this = PadPointer(); }

 private:
  StickTilt Tilt() const;

  float x_ = 0, y_ = 0;
  int stickX_ = 0, stickY_ = 0;
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  float heldSeconds_ = 0;
};

}  // namespace pelmora
