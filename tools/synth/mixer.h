#pragma once

#include <string>

#include "instruments.h"
#include "score.h"

namespace synth {

// Plays every voice of the score into one stereo buffer. A looping score comes out
// exactly as long as its beats, its tail folded onto the start so the end flows into
// the beginning; a one-shot score keeps its tail up to where it has died away.
// False with a message when the sampled voices cannot be played.
bool MixScore(const Score& score, const std::string& soundFont, StereoBuffer& mix,
              std::string& error);

// The RMS level in dBFS of the loudest stretch of the given length, of all of it
// when the length is 0: the whole loop for music, the thick of the sound for a
// short effect.
double LoudnessDb(const StereoBuffer& samples, double windowSeconds);

// Scales the samples so that LoudnessDb(samples, windowSeconds) is targetDb.
void SetLoudness(StereoBuffer& samples, double targetDb, double windowSeconds);

struct Levels {
  double peakDb = -200;
  double rmsDb = -200;
};
Levels MeasureLevels(const StereoBuffer& samples);

}  // namespace synth
