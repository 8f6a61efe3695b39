#pragma once

#include <cstddef>

#include "instruments.h"

namespace synth {

struct RainRequest {
  size_t startFrame = 0;
  size_t frames = 0;  // from the start to the end of the shower; it fades out after that
  double level = 1;
  double pan = 0;     // -1 left … +1 right
  unsigned seed = 1;  // builds repeat exactly
};

// Adds a shower of rain to the mix: a hiss with slow gusts and scattered drops, each
// side its own noise so it is wide. Its ends fade with equal-power curves, so two
// showers that meet keep a steady level.
void AddRain(StereoBuffer& mix, const RainRequest& rain);

}  // namespace synth
