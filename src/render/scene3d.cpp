/*
 * Draws one frame of the 3D world in two passes over a single sorted list: first into the shadow
 * map, then onto the back buffer. The pass setups switch the render target, the effect technique
 * and currentPass in the shared g_renderContext, and DrawListStep reads currentPass to decide what
 * belongs in the pass. Light transition and rain run last, from the slots of passList.
 */
#include "render/scene3d.h"

#include <algorithm>
#include <array>

#include "core/services.h"
#include "render/draw_operations.h"
#include "render/light_transition.h"
#include "render/render_context.h"
#include "render/scene_steps.h"

namespace pelmora {

namespace {

constexpr int kMaxDrawEntries = 104;  // three characters, a hundred map objects, the cursor
constexpr uint32_t kShadowClear = 0xFFFFFFFF;
constexpr uint32_t kSceneClear = 0xFF636363;
constexpr float kFloatShadowMargin = 0.001f;
constexpr float kIntegerShadowMargin = 0.002f;

// Points at an object of the caller's SceneWorld without owning it, so an entry is good only while
// that world is.
struct DrawEntry {
  const FieldObject* object;
  float distanceSq;
  int32_t kind;
};

// The shadow map from the light: the first time the world is drawn this frame.
void ShadowPassSetup() {
  RenderContext& rc = g_renderContext;
  platform::GraphicsDevice& device = platform::Device();
  if (rc.shadowMap && rc.shadowMap->SurfaceLevel0() != nullptr) {
    device.SetRenderTarget(rc.shadowMap->SurfaceLevel0());
  }
  device.SetDepthSurface(rc.shadowDepth.get());
  device.Clear(kShadowClear, 1.0f);
  if (rc.effect101) {
    rc.effect101->SetTexture("ShadowTex", rc.shadowMap.get());
    rc.effect101->SetTechnique("Shadow");
    rc.effect101->SetFloat("Margin",
                           rc.integerShadowFormat ? kIntegerShadowMargin : kFloatShadowMargin);
  }
  rc.currentPass = 0;
  // DrawScene3D reads this as its loop bound, so this setup has to run before the loop starts.
  rc.passCount = 2;
}

void ScenePassSetup() {
  RenderContext& rc = g_renderContext;
  platform::GraphicsDevice& device = platform::Device();
  device.SetRenderTarget(device.BackBuffer());
  device.SetDepthSurface(device.BackDepthSurface());
  device.Clear(kSceneClear, 1.0f);
  rc.currentPass = 1;
  if (rc.effect101) rc.effect101->SetTechnique("Scene");
}

// Leaving out the square root keeps the order the same: an offset of (3, 0, 4) gives 25 instead of
// 5.
float DistanceSq(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The world's objects sorted far to near. Nothing moves between the two passes,
// so one sort serves both.
struct DrawList {
  std::array<DrawEntry, kMaxDrawEntries> entries;
  size_t count = 0;
};

DrawList SortedDrawList(const SceneWorld& world) {
  DrawList list;
  for (const DrawSource& source : world.objects) {
    // A null object takes no place. Once the list is full the remaining sources are left out, so
    // the ones given first are kept.
    if (list.count == list.entries.size() || source.object == nullptr) continue;
    list.entries[list.count++] = {source.object, DistanceSq(g_camera.eye, source.object->position),
                                  source.drawKind};
  }
  // Only the first `count` entries are sorted, since the rest were never written. Objects at equal
  // distance may come out in either order.
  std::sort(list.entries.begin(), list.entries.begin() + static_cast<ptrdiff_t>(list.count),
            [](const DrawEntry& a, const DrawEntry& b) { return a.distanceSq > b.distanceSq; });
  return list;
}

// Models far to near, then (in the scene pass only) water and smoke over them.
void DrawListStep(const DrawList& list) {
  // Filtering by kind keeps the far-to-near order within that kind.
  const auto drawKind = [&](int32_t kind, void (*draw)(const FieldObject&)) {
    for (size_t i = 0; i < list.count; ++i) {
      if (list.entries[i].kind == kind) draw(*list.entries[i].object);
    }
  };
  drawKind(kDrawModel, DrawModel);
  // WaterStep and DrawSmoke also advance their simulations, so running them in both passes would
  // step them twice a frame. WaterStep also switches to the back buffer, which would end the
  // shadow pass early.
  if (g_renderContext.currentPass != 1) return;
  drawKind(kDrawWaterSurface, WaterStep);
  drawKind(kDrawSmokeSource, DrawSmoke);
}

}  // namespace

void DrawScene3D(const SceneWorld& world) {
  RenderContext& rc = g_renderContext;
  // Set before any drawing, because WaterStep and DrawSmoke read it to decide whether to advance.
  rc.stillFrame = world.still;
  const DrawList list = SortedDrawList(world);
  ShadowPassSetup();
  for (int i = 0; i < rc.passCount; ++i) {
    if (i > 0) ScenePassSetup();
    if (world.terrain != nullptr) DrawModel(*world.terrain);
    DrawListStep(list);
  }
  for (int slot = 0; slot < kPassSlots; ++slot) {
    switch (rc.passList[slot]) {
      case kPassLightTransition:
        LightTransitionStep(slot);
        break;
      case kPassRain:
        RainStep();
        break;
      default:
        break;
    }
  }
}

}  // namespace pelmora
