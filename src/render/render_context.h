#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/graphics_device.h"
#include "render/effect.h"
#include "render/particles.h"

namespace pelmora {

// Extra work that other parts of the game queue into the pass list.
enum PassCode : int32_t {
  kPassEmpty = 0,
  kPassDepthFog = 10,  // reserved: nothing queues it
  kPassLightTransition = 21,
  kPassRain = 22,
  kPassCrossFade = 30,  // reserved: nothing queues it
};

inline constexpr int kPassSlots = 10;
inline constexpr int kSimulationSize = 256;  // edge of the shadow map and the water textures

// The one record of everything the 3D world is drawn with.
struct RenderContext {
  std::unique_ptr<platform::Texture> waterHeight[2];  // red height, green velocity; used in turn
  std::unique_ptr<platform::Texture> waterNormal;     // slopes along u and v
  std::unique_ptr<platform::Texture> shadowMap;
  std::unique_ptr<platform::Surface> shadowDepth;
  std::unique_ptr<Effect> effect100, effect101, effect120, effect130, effect131;
  int32_t passList[kPassSlots] = {};
  int32_t passCount = 0;  // how often the world is drawn this frame
  float rainLineTemplate[2][7] = {};
  bool integerShadowFormat = false;
  int32_t currentPass = 0;  // 0 while the shadow map is drawn, 1 while the scene is
  bool rainStopping = false;
  int32_t rainStopCounter = 0;  // rain steps since stopping began
  bool waterTexturesCleared = false;
  float lightTransitionStart = 0;
  std::vector<RainParticle> rainPool;  // its size is the rain count
  std::vector<SmokeParticle> smokePool;
  SmokeRamp smokeRamp;
  int32_t waterStep = 0;
  bool stillFrame = false;  // the world of this frame is drawn as it stands
};

extern RenderContext g_renderContext;

// Where effect `resource` (100, 101, 120, 130 or 131) is kept; null for any other.
std::unique_ptr<Effect>* EffectSlot(int resource);

// The shadow map, its depth buffer and the water textures, right after the
// device is made; each format chain stops at its first success.
void CreateRenderTargets();
// Lets go of the targets and effects before the device goes away.
void ReleaseRenderResources();
// The passes, particles, water and light back to their start values; targets
// and effects stay.
void ResetRender();

// Puts `code` into the first empty slot; false (nothing queued) when all are taken.
bool QueuePass(int32_t code);

}  // namespace pelmora
