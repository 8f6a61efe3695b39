#pragma once

#include <cstddef>
#include <string>

#include "instruments.h"
#include "score.h"

namespace synth {

// Plays every voice of the score that a General MIDI sound stands for through
// FluidSynth with the given SoundFont, with its chorus and reverb, into a buffer of
// the given length (the notes' rings and the room after the last beat included).
// False with a message when the SoundFont or a sound in it cannot be had.
bool RenderSampledVoices(const Score& score, const std::string& soundFont, size_t frames,
                         StereoBuffer& out, std::string& error);

}  // namespace synth
