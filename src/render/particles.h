#pragma once

#include <cstdint>

namespace pelmora {

// One falling rain streak: a unit segment along y, turned, scaled and moved.
struct RainParticle {
  float x = 0, y = 0, z = 0;
  float vx = 0, vy = 0, vz = 0;
  float ax = 0, ay = 0, az = 0;
  float spawnHeight = 60.0f;  // also the height the fade is measured against
  float spawnWidth = 64.0f;   // extent in x and in z
  float fallSpeedAt0 = -0.2f, fallSpeedAt1 = -0.4f;
  float driftSpeed = 0.1f;
  float yaw = 0, pitch = 0, roll = 0;
  float baseYaw = 0, basePitch = 0, baseRoll = 0;
  float angleSpread = 0.01f;
  float scale = 1.0f;
  float scaleAt0 = 1.0f, scaleAt1 = 0.1f;
  bool alive = true;
};

// One corner of a smoke billboard in view space.
struct SmokeCorner {
  float x, y, z, u, v;
};

// How a flame is born and rises, in its smoke source's units: the source's scale
// stretches the rise and the spread, while the quad's half size is in view units.
inline constexpr double kFlameRiseMin = 0.03;  // per frame
inline constexpr double kFlameRiseMax = 0.05;
inline constexpr double kFlameHalfSizeMin = 0.3;
inline constexpr double kFlameHalfSizeMax = 0.5;
inline constexpr int32_t kFlameLifetimeMin = 10;  // frames
inline constexpr int32_t kFlameLifetimeMax = 50;

// One rising flame quad, relative to its smoke source.
struct SmokeParticle {
  float x = 0, y = 0, z = 0;
  float vx = 0, vy = 0, vz = 0;
  float halfSize = 0;
  float spawnRadius = 1.0f;
  float r = 0, g = 0, b = 0;
  float baseR = 1.0f, baseG = 0, baseB = 0;
  int32_t age = 0;
  int32_t lifetime = 0;
  SmokeCorner quad[4] = {{0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {0, 0, 0, 1, 1}};
};

// The pool size moving linearly from `startCount` to `targetCount` in one second.
struct SmokeRamp {
  int32_t targetCount = 0;
  int32_t startCount = 0;
  float startTime = 0;
  bool active = false;
};

}  // namespace pelmora
