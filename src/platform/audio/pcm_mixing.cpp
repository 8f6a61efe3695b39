/*
 * Resamples PCM sources and adds them to a stereo float mix. MixSource picks the MixTyped instance
 * for the sample size and channel count once per call, so the loop over the frames has no format
 * tests. The caller keeps the 32.32 position between calls and passes the step that ResampleStep
 * worked out. IsMixableFormat describes the formats that this code can read.
 */
#include "platform/audio/pcm_mixing.h"

#include <cmath>

namespace pelmora::platform {

namespace {

constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 192000;
// 1 / 2^32, which turns the low half of a position into a fraction of a frame.
constexpr float kFractionScale = 1.0f / 4294967296.0f;

struct Frame {
  float left;
  float right;
};

// Scales samples to the range from -1 to just below 1. A mono source has its one sample returned
// for both sides.
template <int Bits, int Channels>
Frame ReadFrame(const uint8_t* data, uint32_t index) {
  float samples[Channels];
  for (int c = 0; c < Channels; ++c) {
    if constexpr (Bits == 8) {
      samples[c] = (static_cast<float>(data[index * Channels + c]) - 128.0f) / 128.0f;
    } else {
      const uint8_t* p = data + (static_cast<size_t>(index) * Channels + c) * 2;
      // Built from single bytes, low one first, so neither alignment nor the machine's byte order
      // matters.
      const auto value = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
      samples[c] = static_cast<float>(value) / 32768.0f;
    }
  }
  return {samples[0], samples[Channels - 1]};
}

template <int Bits, int Channels>
MixProgress MixTyped(std::span<float> out, const PcmView& source, uint64_t& position, uint64_t step,
                     float gain, bool looping) {
  MixProgress progress;
  const uint64_t end = static_cast<uint64_t>(source.frames) << kPositionFractionBits;
  const size_t frames = out.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    if (position >= end) {
      if (!looping) break;
      // A remainder rather than one subtraction, since a step can be longer than a very short
      // loop.
      position %= end;
      progress.wrapped = true;
    }
    const auto index = static_cast<uint32_t>(position >> kPositionFractionBits);
    uint32_t next = index + 1;
    // After the last frame a loop blends into its first one, while a one-shot holds its last.
    if (next >= source.frames) next = looping ? 0 : index;
    // At position 2.25, t is 0.25 and the result is three quarters of frame 2 plus one quarter of
    // frame 3.
    const float t = static_cast<float>(position & 0xFFFFFFFFu) * kFractionScale;
    const Frame a = ReadFrame<Bits, Channels>(source.data, index);
    const Frame b = ReadFrame<Bits, Channels>(source.data, next);
    out[2 * i] += gain * (a.left + t * (b.left - a.left));
    out[2 * i + 1] += gain * (a.right + t * (b.right - a.right));
    position += step;
    ++progress.framesMixed;
  }
  // Wraps at the end of the block as well, so the caller gets a position inside the source and
  // hears of the wrap in this call, not the next.
  if (looping && position >= end) {
    position %= end;
    progress.wrapped = true;
  }
  return progress;
}

}  // namespace

bool IsMixableFormat(const PcmFormat& format) {
  return format.wFormatTag == kFormatPcm && (format.nChannels == 1 || format.nChannels == 2) &&
         (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
         format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 &&
         format.nSamplesPerSec >= kMinRate && format.nSamplesPerSec <= kMaxRate;
}

float GainFromVolume(int32_t hundredthsDb) {
  if (hundredthsDb <= kVolumeMin) return 0.0f;
  if (hundredthsDb >= kVolumeMax) return 1.0f;
  // 2000 hundredths are 20 dB, a factor of ten in amplitude: -2000 gives 0.1.
  return std::pow(10.0f, static_cast<float>(hundredthsDb) / 2000.0f);
}

uint64_t ResampleStep(uint32_t sourceRate, uint32_t deviceRate) {
  // From 22050 to 44100 Hz the step is 2^31, half a source frame for each device frame.
  return (static_cast<uint64_t>(sourceRate) << kPositionFractionBits) / deviceRate;
}

MixProgress MixSource(std::span<float> out, const PcmView& source, uint64_t& position,
                      uint64_t step, float gain, bool looping) {
  // Also keeps the remainders in MixTyped from dividing by zero.
  if (source.frames == 0) return {};
  const bool stereo = source.format.nChannels == 2;
  if (source.format.wBitsPerSample == 8) {
    return stereo ? MixTyped<8, 2>(out, source, position, step, gain, looping)
                  : MixTyped<8, 1>(out, source, position, step, gain, looping);
  }
  return stereo ? MixTyped<16, 2>(out, source, position, step, gain, looping)
                : MixTyped<16, 1>(out, source, position, step, gain, looping);
}

}  // namespace pelmora::platform
