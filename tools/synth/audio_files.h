#pragma once

#include <string>

#include "instruments.h"

namespace synth {

// 16-bit PCM stereo WAV at kSampleRate. False when the file cannot be written.
bool WriteWav(const std::string& path, const StereoBuffer& samples);

// Ogg Vorbis stereo at kSampleRate with the given VBR quality (-0.1 … 1).
bool WriteOggVorbis(const std::string& path, const StereoBuffer& samples, float quality);

}  // namespace synth
