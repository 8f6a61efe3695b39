#pragma once

#include <string>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

// Interleaved stereo samples.
using StereoBuffer = std::vector<float>;

// What one note asks of an instrument.
struct NoteRequest {
  double frequency = 440;
  double seconds = 1;  // from note on to note off
  double velocity = 1;
  double pan = 0;     // -1 left … +1 right
  unsigned seed = 1;  // for the noise in a note, so builds repeat exactly
};

bool IsKnownInstrument(const std::string& name);

// Renders one note of the named instrument, release tail included, into a fresh
// stereo buffer that starts at note on.
StereoBuffer RenderNote(const std::string& instrument, const NoteRequest& note);

}  // namespace synth
