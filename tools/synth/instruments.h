#pragma once

#include <string>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

// Interleaved stereo samples.
using StereoBuffer = std::vector<float>;

// What a score's instrument name stands for: a General MIDI program, one drum of a
// General MIDI kit, or the falling rain, which no General MIDI sound imitates.
struct Instrument {
  enum class Kind { kMelodic, kDrum, kRain };
  Kind kind = Kind::kMelodic;
  int bank = 0;       // 128 for drum kits
  int program = 0;    // General MIDI program or kit number
  int key = 0;        // the drum's key; melodic notes play their own
  int chorus = 0;     // chorus send, 0-127
  double gainDb = 0;  // evens out how loud the SoundFont plays this sound
};

// Null when the name is not one of the score's instruments.
const Instrument* FindInstrument(const std::string& name);

}  // namespace synth
