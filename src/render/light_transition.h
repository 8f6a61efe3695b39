#pragma once

#include <cstdint>

#include "core/math_types.h"

namespace pelmora {

// A light setting of the day: where the light stands (world units) and its colour.
struct LightPreset {
  Vector3 position;
  Vector3 colour;
};

inline constexpr int kLightPresetCount = 5;
extern const LightPreset kLightPresets[kLightPresetCount];

// The preset the light is heading for, the one it comes from, and whether the
// running blend has taken its start time.
extern int32_t g_lightPreset;
extern int32_t g_previousLightPreset;
extern bool g_lightTransitionStarted;

// One step of the five-second blend queued in pass-list slot `slot`; it empties
// the slot once the blend is over.
void LightTransitionStep(int slot);
void ResetLightTransition();

}  // namespace pelmora
