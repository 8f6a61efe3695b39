#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace pelmora::platform {

void PeakLimiter::Process(std::span<float> stereo) {
  const size_t frames = stereo.size() / 2;
  if (frames == 0) return;
  float peak = 0.0f;
  for (const float sample : stereo) peak = std::max(peak, std::fabs(sample));
  peak *= kMixHeadroom;
  const float blockLimit = peak > kPeakCeiling ? kPeakCeiling / peak : 1.0f;
  // Down at once (no sample of this block may pass the ceiling); up by a ramp that
  // never goes above what this block allows.
  const float from = std::min(gain_, blockLimit);
  const float to = std::min(blockLimit, from + recoveryPerFrame_ * static_cast<float>(frames));
  const float step = (to - from) / static_cast<float>(frames);
  for (size_t i = 0; i < frames; ++i) {
    const float gain = kMixHeadroom * (from + step * static_cast<float>(i + 1));
    stereo[2 * i] *= gain;
    stereo[2 * i + 1] *= gain;
  }
  gain_ = to;
}

}  // namespace pelmora::platform
