#pragma once

#include "instruments.h"

namespace synth {

// A small room: parallel damped combs into all-passes, tuned apart on the two
// sides for width. Adds `wet` of the reverberated signal to the dry one.
void ApplyReverb(StereoBuffer& samples, double wet);

}  // namespace synth
