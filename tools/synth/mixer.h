#pragma once

#include "instruments.h"
#include "score.h"

namespace synth {

// Plays every voice of the score into one stereo buffer with reverb. A looping
// score comes out exactly as long as its beats, its tail folded onto the start so
// the end flows into the beginning; a one-shot score keeps its tail.
StereoBuffer MixScore(const Score& score);

// Scales the buffer so its loudest sample sits at peakDb dBFS.
void Normalise(StereoBuffer& samples, double peakDb);

struct Levels {
  double peakDb = -200;
  double rmsDb = -200;
};
Levels MeasureLevels(const StereoBuffer& samples);

}  // namespace synth
