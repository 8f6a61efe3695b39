#include "fishing/fishing.h"

namespace pelmora {

uint8_t g_fishingSubState;

void StartFishing() {}
void FishingWait() {}
void FishingReel() {}
void FishingCatch() {}
void DrawFishingOverlay() {}

}  // namespace pelmora
