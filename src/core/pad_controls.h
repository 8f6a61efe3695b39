#pragma once

namespace pelmora::platform {

// The gamepad's controls the game acts on, named as on a pad laid out like the
// common ones: A south, B east, X west, Y north.
enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kStart,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kOther
};

enum class PadAxis { kLeftX, kLeftY, kRightX, kRightY, kOther };

// A stick axis runs from kPadAxisMin (left or up) to kPadAxisMax.
inline constexpr int kPadAxisMin = -32768;
inline constexpr int kPadAxisMax = 32767;

}  // namespace pelmora::platform
