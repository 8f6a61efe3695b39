/*
 * Keeps one shared pool of flame particles in g_renderContext and draws it as camera-facing quads
 * at a source object. DrawSmoke first lets a running ramp resize the pool, then advances each
 * particle, adds its quad to one batch and sends the batch out in a single draw. Particles are
 * never removed when they die: Update spawns them again in place, so only SetSmokeCount changes
 * the pool's size.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "core/d3dx_math.h"
#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/services.h"
#include "data/resource_catalogue.h"
#include "render/render_context.h"
#include "render/render_requests.h"
#include "render/scene_steps.h"

namespace pelmora {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWarmUpSteps = 50;  // a new pool starts spread over up to this many frames

// A billboard corner in view space with its particle's colour.
struct SmokeVertex {
  float x, y, z;
  float r, g, b, a;
  float u, v;
};

// Every quad of a source goes out in one triangle-list draw.
std::vector<SmokeVertex> g_smokeBatch;

// Every value is computed from the draw's double and only stored as a float, so
// the whole-number cuts below fall where the draws say.
void Spawn(SmokeParticle& p) {
  // Spawn takes six draws of GameRandom in a fixed order: angle, offset, rise, size, shade,
  // lifetime. Moving one changes what all the later draws feed.
  const double angle = 2 * std::numbers::pi * GameRandom();
  // The offset can be negative, which puts the particle on the opposite side of the centre: a draw
  // of 0.25 with a spawnRadius of 4 gives -1.
  const double offset = (GameRandom() - 0.5) * p.spawnRadius;
  p.x = static_cast<float>(std::cos(angle) * offset);
  p.y = 0;
  p.z = static_cast<float>(std::sin(angle) * offset);
  p.vx = 0;
  p.vy = static_cast<float>(kFlameRiseMin + (kFlameRiseMax - kFlameRiseMin) * GameRandom());
  p.vz = 0;
  p.halfSize = static_cast<float>(kFlameHalfSizeMin +
                                  (kFlameHalfSizeMax - kFlameHalfSizeMin) * GameRandom());
  // One shade goes to all three channels, so particles differ in brightness. It is added to the
  // base colour, not the current one, so repeated spawns do not drift.
  const auto shade = static_cast<float>((GameRandom() - 0.5) * 0.2);
  p.r = p.baseR + shade;
  p.g = p.baseG + shade;
  p.b = p.baseB + shade;
  p.age = 0;
  p.lifetime = static_cast<int32_t>(kFlameLifetimeMin +
                                    (kFlameLifetimeMax - kFlameLifetimeMin) * GameRandom());
}

void Update(SmokeParticle& p) {
  p.x += p.vx;
  p.y += p.vy;
  p.z += p.vz;
  if (++p.age >= p.lifetime) Spawn(p);
}

void RampStep() {
  SmokeRamp& ramp = g_renderContext.smokeRamp;
  const float elapsed = g_gameClock.seconds - ramp.startTime;
  int32_t n =
      static_cast<int32_t>(static_cast<float>(ramp.startCount) +
                           elapsed * static_cast<float>(ramp.targetCount - ramp.startCount));
  if (n <= 0) n = 0;
  // A late frame ends the ramp at its target rather than past it.
  const bool rising = ramp.targetCount >= ramp.startCount;
  // The test depends on the direction: falling from 200 to 50, 1.2 seconds gives 20, which is
  // below the target and is set back to 50.
  if (rising ? n >= ramp.targetCount : n <= ramp.targetCount) {
    n = ramp.targetCount;
    ramp.active = false;
  }
  SetSmokeCount(n);
}

// The particle's quad facing the camera, as two triangles of the batch.
void AddToBatch(SmokeParticle& p, const Matrix& worldView) {
  // The half size is added after the transform to view space, so the quad stays parallel to the
  // screen, and the source's scale spreads the particles without enlarging them.
  const Vector4 c = Vec4Transform({p.x, p.y, p.z, 1}, worldView);
  const float h = p.halfSize;
  const float xs[4] = {c.x - h, c.x + h, c.x - h, c.x + h};
  const float ys[4] = {c.y + h, c.y + h, c.y - h, c.y - h};
  for (int i = 0; i < 4; ++i) {
    p.quad[i].x = xs[i];
    p.quad[i].y = ys[i];
    p.quad[i].z = c.z;
  }
  // Fades in and out over the particle's life: with a lifetime of 40, alpha is about 0 at age 0, 1
  // at age 20 and close to 0 again at age 39.
  const float alpha =
      std::sin(kPi * static_cast<float>(p.lifetime - p.age) / static_cast<float>(p.lifetime));
  for (const int corner : {0, 1, 2, 2, 1, 3}) {  // the strip 0-1-2-3 as a list
    const SmokeCorner& q = p.quad[corner];
    g_smokeBatch.push_back({q.x, q.y, q.z, p.r, p.g, p.b, alpha, q.u, q.v});
  }
}

}  // namespace

void SetSmokeCount(int32_t n) {
  std::vector<SmokeParticle>& pool = g_renderContext.smokePool;
  // Clearing first makes resize create every particle afresh with its default values, not just the
  // added ones. A negative n gives an empty pool.
  pool.clear();
  pool.resize(static_cast<size_t>(n > 0 ? n : 0));
  for (SmokeParticle& particle : pool) {
    Spawn(particle);
    const auto steps = static_cast<int>(kWarmUpSteps * GameRandom());
    // A particle may reach its lifetime during these steps and spawn again, which takes six more
    // random draws.
    for (int i = 0; i < steps; ++i) Update(particle);
  }
}

void StartSmokeRamp(int32_t target) {
  SmokeRamp& ramp = g_renderContext.smokeRamp;
  ramp.targetCount = target;
  // Taken from the pool as it is now, so a ramp started during another goes on from the size
  // reached.
  ramp.startCount = static_cast<int32_t>(g_renderContext.smokePool.size());
  ramp.startTime = g_gameClock.seconds;
  ramp.active = true;
}

void DrawSmoke(const FieldObject& source) {
  RenderContext& rc = g_renderContext;
  // Runs before the test for an empty pool; otherwise a ramp starting from zero particles could
  // never fill it.
  if (rc.smokeRamp.active && !rc.stillFrame) RampStep();
  if (!rc.effect131 || rc.smokePool.empty()) return;
  platform::GraphicsDevice& device = platform::Device();
  const Matrix world =
      MatrixMultiply(MatrixScaling(source.scale.x, source.scale.y, source.scale.z),
                     MatrixTranslation(source.position.x, source.position.y, source.position.z));
  const Matrix worldView =
      MatrixMultiply(world, device.GetTransform(platform::TransformKind::kView));
  Effect& effect = *rc.effect131;
  effect.SetMatrix("Proj", device.GetTransform(platform::TransformKind::kProjection));
  effect.SetTexture("Tex", g_pSmokeTexture.get());
  effect.SetTechnique("Smoke");

  g_smokeBatch.clear();
  g_smokeBatch.reserve(6 * rc.smokePool.size());
  for (SmokeParticle& particle : rc.smokePool) {
    // A still frame skips only the update; the quads are built again from the unchanged particles.
    if (!rc.stillFrame) Update(particle);
    AddToBatch(particle, worldView);
  }
  platform::RenderStates states = device.GetRenderStates();
  states.srcBlend = platform::BlendFactor::kSrcAlpha;
  states.destBlend = platform::BlendFactor::kOne;  // flames add up
  device.SetRenderStates(states);
  effect.Begin();
  effect.BeginPass(0);
  device.SetFvf(platform::kFvfXyz | platform::kFvfFloatColour | platform::kFvfTex1);
  device.DrawPrimitiveUp(platform::PrimitiveType::kTriangleList,
                         static_cast<int>(rc.smokePool.size() * 2), g_smokeBatch.data(),
                         sizeof(SmokeVertex));
  effect.EndPass();
  effect.End();
  // Later draws get ordinary alpha blending back instead of adding up.
  states.destBlend = platform::BlendFactor::kInvSrcAlpha;
  device.SetRenderStates(states);
}

}  // namespace pelmora
