#pragma once

#include <cstdint>

namespace pelmora {

// 0 waiting for a bite, 1 reeling, 2 showing the catch.
extern uint8_t g_fishingSubState;

void StartFishing();
void FishingWait();
void FishingReel();
void FishingCatch();
// The fishing picture drawn by the 2D pass.
void DrawFishingOverlay();

}  // namespace pelmora
