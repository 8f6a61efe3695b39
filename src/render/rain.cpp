#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/d3dx_math.h"
#include "core/game_random.h"
#include "core/services.h"
#include "render/render_context.h"
#include "render/render_requests.h"
#include "render/scene_steps.h"

namespace pelmora {

namespace {

constexpr int kRainCount = 1000;
constexpr int kStopSteps = 120;  // rain steps after stopping began before the release

// A streak end in world space with the streak's colour.
struct RainVertex {
  // The field order must match the position and float colour format that DrawBatch sets.
  float x, y, z;
  float r, g, b, a;
};

// Every living streak of a frame goes out in one line-list draw.
std::vector<RainVertex> g_rainBatch;

float Random() { return static_cast<float>(GameRandom()); }

// Sets position, speed and angles afresh, so acceleration does not build up from one fall to the
// next; `alive` is left as it is. The named locals fix the order in which random numbers are
// taken.
void Spawn(RainParticle& p) {
  const float r1 = Random(), r2 = Random(), r3 = Random();
  p.x = p.spawnWidth * r3;
  p.y = p.spawnHeight * r2;
  p.z = p.spawnWidth * r1;
  const float r4 = Random(), r5 = Random(), r6 = Random();
  p.vx = p.driftSpeed * r6;
  p.vy = p.fallSpeedAt0 + (p.fallSpeedAt1 - p.fallSpeedAt0) * r5;
  p.vz = p.driftSpeed * r4;
  const float r7 = Random(), r8 = Random(), r9 = Random();
  p.ax = 0.01f * p.driftSpeed * r9;
  // With the default speeds and r8 at 0.5 this is 0.01 * (-0.2 - 0.1) = -0.003, so the streak
  // gains speed downwards.
  p.ay = 0.01f * (p.fallSpeedAt0 - 0.2f * r8);
  p.az = 0.01f * p.driftSpeed * r7;
  const float r10 = Random(), r11 = Random(), r12 = Random();
  p.yaw = p.baseYaw + p.angleSpread * r12;
  p.pitch = p.basePitch + p.angleSpread * r11;
  p.roll = p.baseRoll + p.angleSpread * r10;
  p.scale = p.scaleAt0 + (p.scaleAt1 - p.scaleAt0) * Random();
}

// The streak's two ends, faded in and out over the fall.
void AddToBatch(const RainParticle& p, const float lineTemplate[2][7]) {
  // Turning and scaling come before the move, so they act about the streak's own middle.
  const Matrix world =
      MatrixMultiply(MatrixMultiply(MatrixRotationYawPitchRoll(p.yaw, p.pitch, p.roll),
                                    MatrixScaling(p.scale, p.scale, p.scale)),
                     MatrixTranslation(p.x, p.y, p.z));
  // With a spawn height of 60, alpha is 0 at y 60, 1 at y 30 and about 0.71 at y 15.
  const float alpha = std::sin(std::numbers::pi_v<float> * (p.spawnHeight - p.y) / p.spawnHeight);
  for (int end = 0; end < 2; ++end) {
    const Vector3 at = Vec3TransformCoord(
        {lineTemplate[end][0], lineTemplate[end][1], lineTemplate[end][2]}, world);
    g_rainBatch.push_back({at.x, at.y, at.z, 1, 1, 1, alpha});
  }
}

void DrawBatch() {
  if (g_rainBatch.empty()) return;
  platform::GraphicsDevice& device = platform::Device();
  // The batch is already in world space; a world matrix left by an earlier draw would move it
  // again.
  device.SetTransform(platform::TransformKind::kWorld, MatrixIdentity());
  device.SetFvf(platform::kFvfXyz | platform::kFvfFloatColour);
  device.SetTexture(0, nullptr);
  device.DrawPrimitiveUp(platform::PrimitiveType::kLineList,
                         static_cast<int>(g_rainBatch.size() / 2), g_rainBatch.data(),
                         sizeof(RainVertex));
}

}  // namespace

void StartRain() {
  RenderContext& rc = g_renderContext;
  // Removes a rain pass that is still queued, which would otherwise step the rain twice a frame.
  // It also empties the pool, so resize makes new streaks with `alive` set.
  ReleaseRain();
  rc.rainPool.resize(kRainCount);
  for (RainParticle& particle : rc.rainPool) Spawn(particle);
  const float lineTemplate[2][7] = {{0, 0.5f, 0, 1, 1, 1, 1}, {0, -0.5f, 0, 1, 1, 1, 1}};
  std::copy(&lineTemplate[0][0], &lineTemplate[0][0] + 14, &rc.rainLineTemplate[0][0]);
  QueuePass(kPassRain);
  rc.rainStopping = false;
  g_rainBatch.reserve(2 * kRainCount);
}

void StopRain() {
  g_renderContext.rainStopping = true;
  g_renderContext.rainStopCounter = 0;
}

void ReleaseRain() {
  RenderContext& rc = g_renderContext;
  for (int32_t& code : rc.passList) {
    if (code == kPassRain) code = kPassEmpty;
  }
  rc.rainPool.clear();
}

void RainStep() {
  RenderContext& rc = g_renderContext;
  g_rainBatch.clear();
  for (RainParticle& p : rc.rainPool) {
    if (rc.stillFrame) {
      if (p.alive) AddToBatch(p, rc.rainLineTemplate);
      continue;
    }
    p.x += p.vx;
    p.y += p.vy;
    p.z += p.vz;
    p.vx += p.ax;
    p.vy += p.ay;
    p.vz += p.az;
    if (p.y < 0) {
      if (rc.rainStopping) {
        p.alive = false;
      } else {
        Spawn(p);
      }
    }
    if (p.alive) AddToBatch(p, rc.rainLineTemplate);
  }
  DrawBatch();
  if (!rc.stillFrame && rc.rainStopping && ++rc.rainStopCounter > kStopSteps) ReleaseRain();
}

}  // namespace pelmora
