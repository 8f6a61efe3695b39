/*
 * Synthesises rain from seeded noise and adds it to an existing mix. AddRain runs one RainSide per
 * channel, each with its own Noise, and applies pan and fades as it adds the samples. Filters,
 * gusts and drops carry over from sample to sample, so Next must be called once per frame in
 * order.
 */
#include "rain.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kFadeSeconds = 0.08;
constexpr double kDropsPerSecond = 90;

class Noise {
 public:
  explicit Noise(unsigned seed) : state_(seed * 2654435761u + 1u) {}
  double Next() {  // white noise in [-1, 1)
    // The multiplication wraps on purpose. The low 8 bits are dropped below because they repeat
    // soonest in such a generator; the 24 left give 0 to 16777215, scaled to [-1, 1).
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }
  double Unit() { return 0.5 * (Next() + 1); }  // [0, 1)

 private:
  unsigned state_;
};

// One side of the shower: band-limited hiss plus drops that ring briefly.
class RainSide {
 public:
  explicit RainSide(unsigned seed) : noise_(seed) {}

  double Next() {
    const double white = noise_.Next();
    soft_ += 0.7 * (white - soft_);      // two gentle top cuts, about 8 and 5 kHz,
    low_ += 0.55 * (soft_ - low_);       // so the hiss patters rather than fizzes
    rumble_ += 0.04 * (low_ - rumble_);  // what lies below about 300 Hz
    // About twice a second a new gust strength is picked, and gust_ glides to it with a time
    // constant of 0.7 s. The hiss factor thus stays between 0.7 and 1.3.
    if (noise_.Unit() < 2.0 / kSampleRate) gustTarget_ = noise_.Unit();
    gust_ += (gustTarget_ - gust_) / (0.7 * kSampleRate);
    const double hiss = (low_ - rumble_) * (0.7 + 0.6 * gust_);
    // Each side rings one drop at a time: a new one takes over the level and phase of the last.
    if (noise_.Unit() < kDropsPerSecond / kSampleRate) StartDrop();
    dropLevel_ *= dropDecay_;
    dropPhase_ += dropStep_;
    const double drop = dropLevel_ * std::sin(dropPhase_) * (0.5 + 0.5 * noise_.Next());
    return 0.35 * hiss + drop;
  }

 private:
  void StartDrop() {
    const double size = noise_.Unit();
    // Squaring favours quiet drops: a size of 0.5 gives 0.275, within a range of 0.15 to 0.65.
    dropLevel_ = 0.15 + 0.5 * size * size;
    dropStep_ = 2 * 3.141592653589793 * (1800 + 4200 * noise_.Unit()) / kSampleRate;
    dropDecay_ = std::exp(-1.0 / (0.004 * kSampleRate));
    dropPhase_ = 0;
  }

  Noise noise_;
  double soft_ = 0, low_ = 0, rumble_ = 0, gust_ = 0.5, gustTarget_ = 0.5;
  double dropLevel_ = 0, dropStep_ = 0, dropDecay_ = 0, dropPhase_ = 0;
};

}  // namespace

void AddRain(StereoBuffer& mix, const RainRequest& rain) {
  const size_t fade = static_cast<size_t>(kFadeSeconds * kSampleRate);
  // The fade-out of 3528 frames lies after rain.frames, where it overlaps the fade-in of a shower
  // starting there.
  const size_t length = rain.frames + fade;
  // Doubling keeps the seeds of all sides apart: shower 1 takes 2 and 3, shower 2 takes 4 and 5.
  RainSide left(rain.seed * 2);
  RainSide right(rain.seed * 2 + 1);
  // Pan 0 gives both sides a gain of 1 after the root of 2; pan -1 gives 1.414 and 0.
  const double angle = (rain.pan + 1) * kHalfPi / 2;  // constant-power pan
  const double leftGain = rain.level * std::cos(angle) * std::sqrt(2.0);
  const double rightGain = rain.level * std::sin(angle) * std::sqrt(2.0);
  for (size_t i = 0; i < length; ++i) {
    const size_t frame = rain.startFrame + i;
    if (2 * frame + 1 >= mix.size()) break;
    double envelope = 1;
    if (i < fade) envelope = std::sin(kHalfPi * double(i) / double(fade));
    if (i >= rain.frames) envelope = std::cos(kHalfPi * double(i - rain.frames) / double(fade));
    mix[2 * frame] += static_cast<float>(leftGain * envelope * left.Next());
    mix[2 * frame + 1] += static_cast<float>(rightGain * envelope * right.Next());
  }
}

}  // namespace synth
