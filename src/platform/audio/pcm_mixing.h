#pragma once

#include <cstdint>
#include <span>

#include "core/audio_mixer.h"

namespace pelmora::platform {

// What the mixer can play: PCM, one or two channels, 8 or 16 bits, a
// consistent block size and a rate it can resample.
bool IsMixableFormat(const PcmFormat& format);

// Linear gain of an attenuation in hundredths of a decibel; 0 at kVolumeMin.
float GainFromVolume(int32_t hundredthsDb);

// Source positions count source frames in 32.32 fixed point.
inline constexpr int kPositionFractionBits = 32;
uint64_t ResampleStep(uint32_t sourceRate, uint32_t deviceRate);

struct PcmView {
  const uint8_t* data = nullptr;
  uint32_t frames = 0;
  PcmFormat format;
};

struct MixProgress {
  uint32_t framesMixed = 0;  // device frames written; fewer than asked when a one-shot ends
  bool wrapped = false;      // a looping source went past its end
};

// Adds the source, resampled by linear interpolation and scaled by `gain`, to
// the interleaved stereo `out`, advancing `position`. A looping source wraps
// at its end; a one-shot source stops there.
MixProgress MixSource(std::span<float> out, const PcmView& source, uint64_t& position,
                      uint64_t step, float gain, bool looping);

}  // namespace pelmora::platform
