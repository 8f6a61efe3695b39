#pragma once

#include <cstdint>

namespace pelmora {

// What the day clock asks of the 3D world.

// Blends the light over five seconds from the current preset to `preset` (0-4).
void QueueLightTransition(int32_t preset);
// Starts 1000 rain streaks; rain that is already falling is replaced.
void StartRain();
// Lets the falling streaks die at the ground; the rain is released 121 steps later.
void StopRain();
// Rebuilds the shared smoke pool with n particles.
void SetSmokeCount(int32_t n);
// Ramps the smoke pool from its current size to `target` particles over one second.
void StartSmokeRamp(int32_t target);

}  // namespace pelmora
