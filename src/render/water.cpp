/*
 * Simulates ripples on the graphics device and draws the water surface with the resulting slopes.
 * Two height textures in g_renderContext take turns as source and target, chosen by the parity of
 * waterStep, and a third receives the slopes. WaterStep advances the counter, runs Simulate on the
 * off-screen targets, then returns to the back buffer to draw the mesh.
 */
#include "core/d3dx_math.h"
#include "core/game_random.h"
#include "core/services.h"
#include "render/draw_operations.h"
#include "render/render_context.h"
#include "render/scene_steps.h"

namespace pelmora {

namespace {

constexpr int kDisturbanceEvery = 100;
// The step starts again at 1 after this, a multiple of both the disturbance
// period and the two height maps, so the pattern goes on unbroken and never overflows.
constexpr int32_t kLastWaterStep = 2147483600;
static_assert(kLastWaterStep % kDisturbanceEvery == 0 && kLastWaterStep % 2 == 0);
constexpr float kSpring = 0.05f;
constexpr float kSize = static_cast<float>(kSimulationSize);

void UseTarget(platform::Texture& target) {
  platform::Device().SetRenderTarget(target.SurfaceLevel0());
  platform::Device().SetDepthSurface(nullptr);
}

void UseBackBuffer() {
  platform::GraphicsDevice& device = platform::Device();
  device.SetRenderTarget(device.BackBuffer());
  device.SetDepthSurface(device.BackDepthSurface());
}

bool HasSimulationTargets() {
  const RenderContext& rc = g_renderContext;
  return rc.waterHeight[0] && rc.waterHeight[1] && rc.waterNormal;
}

// One step of the height field (into height texture n mod 2, from the other)
// and the slopes of the new heights.
void Simulate(Effect& effect, int32_t n) {
  // Step 7 writes height texture 1 and reads texture 0; step 8 swaps them. Two are needed because
  // a texture should not be read while it is being drawn into.
  RenderContext& rc = g_renderContext;
  platform::Texture& written = *rc.waterHeight[n % 2];
  UseTarget(written);
  effect.SetTexture("HeightTex", rc.waterHeight[(n + 1) % 2].get());
  effect.SetTechnique("Height");
  effect.SetFloat("Spring", kSpring);
  DrawEffectQuad(effect, 0, 0, kSize, kSize, 0, 0, 1, 1);
  // The target changes before the new heights are bound for reading, so `written` is no longer
  // being drawn into.
  UseTarget(*rc.waterNormal);
  effect.SetTexture("HeightTex", &written);
  effect.SetTechnique("Normal");
  DrawEffectQuad(effect, 0, 0, kSize, kSize, 0, 0, 1, 1);
}

}  // namespace

void WaterStep(const FieldObject& surface) {
  RenderContext& rc = g_renderContext;
  if (!rc.effect120) return;
  Effect& effect = *rc.effect120;
  platform::GraphicsDevice& device = platform::Device();
  // The first step reads a height texture that nothing has drawn yet, so all three start from
  // zero. The flag is set only when the targets exist; until then the test repeats on each call.
  if (!rc.waterTexturesCleared && HasSimulationTargets()) {
    for (platform::Texture* target :
         {rc.waterHeight[0].get(), rc.waterHeight[1].get(), rc.waterNormal.get()}) {
      UseTarget(*target);
      device.Clear(0, 1.0f);
    }
    rc.waterTexturesCleared = true;
  }
  const Matrix world =
      MatrixMultiply(MatrixScaling(surface.scale.x, surface.scale.y, surface.scale.z),
                     MatrixTranslation(surface.position.x, surface.position.y, surface.position.z));
  effect.SetMatrix("World", world);
  const Matrix worldView =
      MatrixMultiply(world, device.GetTransform(platform::TransformKind::kView));
  effect.SetMatrix("WView", worldView);
  effect.SetMatrix(
      "WVProj",
      MatrixMultiply(worldView, device.GetTransform(platform::TransformKind::kProjection)));

  if (!rc.stillFrame) {
    // A negative counter also restarts at 1, which keeps the `n % 2` index in Simulate at 0 or 1.
    rc.waterStep = rc.waterStep >= kLastWaterStep || rc.waterStep < 0 ? 1 : rc.waterStep + 1;
  }
  const int32_t n = rc.waterStep;
  // True at steps 1, 101, 201 and so on. Both random draws happen only here, the radius before the
  // velocity.
  if (!rc.stillFrame && n % kDisturbanceEvery == 1) {
    effect.SetVector("AddWavePos", {0.6f, 0.3f, 0, 0});
    const auto radius = static_cast<float>(GameRandom());
    const auto velocity = static_cast<float>(GameRandom());
    effect.SetFloat("AddWaveRad", 0.01f * radius);
    // Centres the draw around zero, so the push can go either way: 0.2 becomes -0.3.
    effect.SetFloat("AddWaveVelocity", velocity - 0.5f);
  }
  // Without the targets the simulation is skipped, but the surface is still drawn below.
  if (!rc.stillFrame && HasSimulationTargets()) Simulate(effect, n);

  // Clearing and simulating leave an off-screen target set with no depth surface. The mesh, and
  // whatever the scene draws after it, need the back buffer and its depth again.
  UseBackBuffer();
  effect.SetTechnique("Wave");
  effect.SetVector("WaveDiffuse", {0.6f, 0.8f, 1.0f, 0.7f});
  const float specular[3] = {1.6f, 1.8f, 2.0f};
  effect.SetFloatArray("WaveSpecular", specular, 3);
  effect.SetFloat("WavePower", 4.0f);
  effect.SetTexture("NormalTex", rc.waterNormal.get());
  DrawMeshWithEffect(effect, surface);
}

}  // namespace pelmora
