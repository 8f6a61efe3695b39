/*
 * Turns the left stick or the held d-pad into movement of an on-screen pointer. The setters just
 * record the latest input; Move reads it, makes a tilt, then a velocity, and adds that to a
 * position kept in fractions of a pixel. Position rounds the result to whole pixels.
 */
#include "gamepad/pad_pointer.h"

#include <algorithm>
#include <cmath>

#include "core/screen.h"

namespace pelmora {

namespace {

// Where the pointer starts its moves: at full speed from the first frame a
// pixel-sized aim would be impossible.
constexpr float kStartingSpeedShare = 0.3f;

float AxisShare(int value) {
  return std::clamp(static_cast<float>(value) / static_cast<float>(platform::kPadAxisMax), -1.0f,
                    1.0f);
}

}  // namespace

StickTilt TiltBeyondDeadZone(int axisX, int axisY) {
  const float x = AxisShare(axisX), y = AxisShare(axisY);
  const float length = std::hypot(x, y);
  // Leaving here also keeps a length of 0 out of the division below.
  if (length <= kStickDeadZone) return {};
  // A length of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The cap matters on diagonals, where both
  // axes together can exceed 1.
  const float beyond = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
  return {x / length * beyond, y / length * beyond};
}

StickTilt PointerVelocity(StickTilt tilt, float heldSeconds) {
  const float tilted = std::hypot(tilt.x, tilt.y);
  if (tilted == 0.0f) return {};
  const float ramp = std::min(heldSeconds / kPointerRampSeconds, 1.0f);
  // Full tilt held for 0.3 s has a ramp of 0.5 and a share of 0.65, so 910 pixels a second; half
  // tilt gives a quarter of that.
  const float share = kStartingSpeedShare + (1.0f - kStartingSpeedShare) * ramp;
  // Squared, so that a small tilt aims finely and a full one crosses quickly.
  const float speed = kPointerTopSpeed * tilted * tilted * share;
  return {tilt.x / tilted * speed, tilt.y / tilted * speed};
}

void PadPointer::Place(platform::PointerPosition at) {
  x_ = static_cast<float>(at.x);
  y_ = static_cast<float>(at.y);
}

void PadPointer::SetAxis(platform::PadAxis axis, int value) {
  if (axis == platform::PadAxis::kLeftX) stickX_ = value;
  if (axis == platform::PadAxis::kLeftY) stickY_ = value;
}

void PadPointer::SetDpad(platform::PadButton button, bool down) {
  using platform::PadButton;
  if (button == PadButton::kDpadUp) up_ = down;
  if (button == PadButton::kDpadDown) down_ = down;
  if (button == PadButton::kDpadLeft) left_ = down;
  if (button == PadButton::kDpadRight) right_ = down;
}

StickTilt PadPointer::Tilt() const {
  const float dpadX = static_cast<float>(right_) - static_cast<float>(left_);
  const float dpadY = static_cast<float>(down_) - static_cast<float>(up_);
  // A pressed d-pad overrides the stick; opposite buttons cancel out and let the stick count
  // again.
  if (dpadX != 0.0f || dpadY != 0.0f) return {dpadX, dpadY};
  return TiltBeyondDeadZone(stickX_, stickY_);
}

bool PadPointer::Move(float seconds) {
  const StickTilt tilt = Tilt();
  if (tilt.x == 0.0f && tilt.y == 0.0f) {
    // Letting go restarts the ramp, so the next push begins slowly.
    heldSeconds_ = 0;
    return false;
  }
  heldSeconds_ += seconds;
  const StickTilt velocity = PointerVelocity(tilt, heldSeconds_);
  x_ = std::clamp(x_ + velocity.x * seconds, 0.0f, static_cast<float>(kScreenWidth - 1));
  y_ = std::clamp(y_ + velocity.y * seconds, 0.0f, static_cast<float>(kScreenHeight - 1));
  return true;
}

platform::PointerPosition PadPointer::Position() const {
  return {static_cast<int>(std::lround(x_)), static_cast<int>(std::lround(y_))};
}

}  // namespace pelmora
