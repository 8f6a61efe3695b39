/*
 * Draws the gauge from its arguments alone, keeping no state: the full-height track first, then
 * the fill over it, both standing on the same bottom edge.
 */
#include "fishing/reel_gauge.h"

#include <algorithm>
#include <cstdint>

#include "render/screen_quad.h"

namespace pelmora {

namespace {

// Right of the fishing picture (212-812 by 200-600), as tall as it.
constexpr float kLeft = 828, kRight = 842, kTop = 200, kBottom = 600;
constexpr float kGlowSeconds = 0.15f;
constexpr uint32_t kTrackColour = 0x90202830;
constexpr uint32_t kFillColour = 0xE0D89038;
constexpr uint32_t kGlowColour = 0xFFFFE8A0;

void DrawBar(float top, uint32_t argb, float widen) {
  DrawPlainQuad(kLeft - widen, top, kRight + widen, kBottom, argb);
}

}  // namespace

void DrawReelGauge(int reelCount, int fullCount, float secondsSinceStroke) {
  DrawBar(kTop, kTrackColour, 0);
  // A full count of 0 or less skips the division and shows a full gauge; 5 of 20 gives 0.25, so
  // the fill's top is 600 - 0.25 * 400 = 500.
  const float share =
      fullCount > 0
          ? std::clamp(static_cast<float>(reelCount) / static_cast<float>(fullCount), 0.0f, 1.0f)
          : 1.0f;
  if (share <= 0) return;
  const bool glowing = secondsSinceStroke >= 0 && secondsSinceStroke < kGlowSeconds;
  DrawBar(kBottom - share * (kBottom - kTop), glowing ? kGlowColour : kFillColour,
          glowing ? 2.0f : 0.0f);
}

}  // namespace pelmora
