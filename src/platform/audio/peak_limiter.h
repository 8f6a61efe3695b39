#pragma once

#include <cstdint>
#include <span>

namespace pelmora::platform {

// The last stage of the mix, so that music and effects together never clip.
// Everything passes at kMixHeadroom, which leaves room for an effect on top of a
// track; a block that would still pass kPeakCeiling (several effects at once) is
// turned down at once to reach it exactly, and the gain comes back over about a
// second once the blocks are quieter.
class PeakLimiter {
 public:
  static constexpr float kMixHeadroom = 0.6f;
  static constexpr float kPeakCeiling = 0.97f;

  explicit PeakLimiter(uint32_t rate) : recoveryPerFrame_(1.0f / static_cast<float>(rate)) {}

  // Scales interleaved stereo samples in place.
  void Process(std::span<float> stereo);

  // The limiter's own turn-down, 1 when nothing is held back.
  float Gain() const { return gain_; }

 private:
  float gain_ = 1.0f;
  float recoveryPerFrame_;
};

}  // namespace pelmora::platform
