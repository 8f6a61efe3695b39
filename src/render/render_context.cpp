/*
 * Owns the single render record and the functions that fill, reset and free it. Targets need the
 * device to exist first, and effects are stored through EffectSlot. ResetRender restores only the
 * changing state, so the world can start over without rebuilding targets or effects. Other code
 * adds work with QueuePass, and DrawScene3D runs the slots in order.
 */
#include "render/render_context.h"

#include "core/services.h"
#include "render/light_transition.h"

namespace pelmora {

RenderContext g_renderContext;

namespace {

using platform::TargetFormat;

// The shadow map's chain; from G16R16 on the format stores integers, whose
// coarser depths need the wider margin.
struct ShadowFormat {
  TargetFormat format;
  bool integer;
};
// Tried from the top, so an integer format is used only when none of the float formats could be
// created.
constexpr ShadowFormat kShadowFormats[] = {
    {TargetFormat::kR32F, false},        {TargetFormat::kR16F, false},
    {TargetFormat::kG16R16F, false},     {TargetFormat::kG16R16, true},
    {TargetFormat::kA16B16G16R16, true},
};

std::unique_ptr<platform::Texture> MakeTarget(TargetFormat format) {
  return platform::Device().CreateRenderTarget(kSimulationSize, kSimulationSize, format);
}

}  // namespace

std::unique_ptr<Effect>* EffectSlot(int resource) {
  RenderContext& rc = g_renderContext;
  switch (resource) {
    case 100:
      return &rc.effect100;
    case 101:
      return &rc.effect101;
    case 120:
      return &rc.effect120;
    case 130:
      return &rc.effect130;
    case 131:
      return &rc.effect131;
    default:
      return nullptr;
  }
}

void CreateRenderTargets() {
  RenderContext& rc = g_renderContext;
  for (auto& height : rc.waterHeight) {
    // Targets that already exist are kept, so a repeated call makes only those still absent.
    if (!height) height = MakeTarget(TargetFormat::kG16R16F);
  }
  if (!rc.waterNormal) rc.waterNormal = MakeTarget(TargetFormat::kG16R16F);
  if (!rc.shadowMap) {
    for (const ShadowFormat& candidate : kShadowFormats) {
      rc.shadowMap = MakeTarget(candidate.format);
      if (rc.shadowMap) {
        rc.integerShadowFormat = candidate.integer;
        break;
      }
    }
  }
  if (!rc.shadowDepth) {
    rc.shadowDepth = platform::Device().CreateDepthSurface(kSimulationSize, kSimulationSize);
  }
}

void ReleaseRenderResources() {
  RenderContext& rc = g_renderContext;
  for (auto& height : rc.waterHeight) height.reset();
  rc.waterNormal.reset();
  rc.shadowMap.reset();
  rc.shadowDepth.reset();
  // The flag describes the map just dropped; it is set again with the next one.
  rc.integerShadowFormat = false;
  // Each number here must have a case in EffectSlot, because the returned pointer is used without
  // a null test.
  for (const int resource : {100, 101, 120, 130, 131}) EffectSlot(resource)->reset();
}

void ResetRender() {
  RenderContext& rc = g_renderContext;
  for (int32_t& code : rc.passList) code = kPassEmpty;
  rc.passCount = 0;
  for (auto& vertex : rc.rainLineTemplate) {
    for (float& value : vertex) value = 0;
  }
  rc.currentPass = 0;
  rc.rainStopping = false;
  rc.rainStopCounter = 0;
  rc.waterTexturesCleared = false;
  rc.lightTransitionStart = 0;
  rc.rainPool.clear();
  rc.smokePool.clear();
  rc.smokeRamp = SmokeRamp{};
  rc.waterStep = 0;
  // The presets and the start flag live outside the record, so they need their own reset.
  ResetLightTransition();
}

// Takes a freed low slot first, so a new code can run before one queued earlier. Duplicates are
// not filtered: a code queued twice runs twice a frame.
bool QueuePass(int32_t code) {
  for (int32_t& slot : g_renderContext.passList) {
    if (slot == kPassEmpty) {
      slot = code;
      return true;
    }
  }
  return false;
}

}  // namespace pelmora
