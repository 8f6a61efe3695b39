#pragma once

#include <cstdint>

namespace pelmora::testing {

// The generator state whose next draw leaves the state `next`, so that the draw is
// next / 2^32. A step of the generator can be undone because its multiplier is
// odd; the multiplier's inverse modulo 2^32 comes from Newton's iteration.
constexpr uint32_t StateBeforeDraw(uint32_t next) {
  constexpr uint32_t kMultiplier = 48828125u;
  uint32_t inverse = kMultiplier;
  for (int i = 0; i < 5; ++i) inverse *= 2u - kMultiplier * inverse;
  return (next - 1u) * inverse;
}

}  // namespace pelmora::testing
