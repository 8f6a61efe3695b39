/*
 * Adds reverberation to a stereo buffer in place. Both sides hear the same mono input, and each
 * sums its combs and passes the result through its all-passes in turn. The buffer is not
 * lengthened, so the ring stops at its end.
 */
#include "reverb.h"

#include <array>
#include <vector>

namespace synth {
namespace {

// A feedback delay: a sample comes out one line length later and returns at 0.82 of its smoothed
// level. That factor must stay below 1 for the ring to die away.
class Comb {
 public:
  explicit Comb(size_t length) : line_(length, 0.0f) {}
  float Process(float input) {
    const float output = line_[index_];
    store_ = output * 0.7f + store_ * 0.3f;  // damping: highs die first
    line_[index_] = input + store_ * 0.82f;
    index_ = (index_ + 1) % line_.size();
    return output;
  }

 private:
  std::vector<float> line_;
  size_t index_ = 0;
  float store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : line_(length, 0.0f) {}
  float Process(float input) {
    const float delayed = line_[index_];
    const float output = delayed - input;
    line_[index_] = input + delayed * 0.5f;
    index_ = (index_ + 1) % line_.size();
    return output;
  }

 private:
  std::vector<float> line_;
  size_t index_ = 0;
};

struct Side {
  std::vector<Comb> combs;
  std::vector<AllPass> allPasses;

  // The unequal lengths keep echoes from piling up at one pitch; spread makes each line on the
  // right 23 samples longer.
  explicit Side(size_t spread) {
    for (size_t length : {1116, 1188, 1277, 1356, 1422, 1491}) combs.emplace_back(length + spread);
    for (size_t length : {556, 441, 341}) allPasses.emplace_back(length + spread);
  }
  float Process(float input) {
    float sum = 0;
    for (Comb& comb : combs) sum += comb.Process(input);
    for (AllPass& pass : allPasses) sum = pass.Process(sum);
    return sum;
  }
};

}  // namespace

void ApplyReverb(StereoBuffer& samples, double wet) {
  if (wet <= 0) return;
  Side left(0);
  Side right(23);
  const float share = static_cast<float>(wet) * 0.12f;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    // Taken before either channel is written, so the right side does not hear the left one's
    // reverb.
    const float input = (samples[i] + samples[i + 1]) * 0.5f;
    samples[i] += share * left.Process(input);
    samples[i + 1] += share * right.Process(input);
  }
}

}  // namespace synth
