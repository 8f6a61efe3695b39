#pragma once

namespace pelmora {

// A thin upright gauge beside the fishing picture, so that reeling answers the
// player: it fills from the bottom as the reel count nears `fullCount` (full at
// or past it) and glows for a moment after each counted stroke.
void DrawReelGauge(int reelCount, int fullCount, float secondsSinceStroke);

}  // namespace pelmora
