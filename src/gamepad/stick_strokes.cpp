#include "gamepad/stick_strokes.h"

#include <cstdlib>

namespace pelmora {

StickStrokes::Stroke StickStrokes::Feed(int value) {
  const int travel = value - turningPoint_;
  if (direction_ != 0 && travel * direction_ > 0) {
    // Further the same way: the turn is still to come.
    turningPoint_ = value;
    return Stroke::kNone;
  }
  if (std::abs(travel) < kTurnTravel) return Stroke::kNone;
  direction_ = travel < 0 ? -1 : 1;
  turningPoint_ = value;
  return direction_ < 0 ? Stroke::kUp : Stroke::kDown;
}

}  // namespace pelmora
