/*
 * Moves the light from one preset to another and hands the result to the lit effects.
 * QueueLightTransition records both ends and queues a pass code; DrawScene3D then calls
 * LightTransitionStep once a frame until the step empties its own slot. The presets and the start
 * flag are globals, so there is one blend at a time.
 */
#include "render/light_transition.h"

#include <algorithm>

#include "core/d3dx_math.h"
#include "core/game_clock.h"
#include "render/render_context.h"
#include "render/render_requests.h"

namespace pelmora {

const LightPreset kLightPresets[kLightPresetCount] = {
    {{-30, 10, -30}, {0.6f, 0.7f, 0.8f}},  // morning
    {{-30, 20, -30}, {1.0f, 1.0f, 1.0f}},  // daytime
    {{60, 10, 60}, {0.8f, 0.6f, 0.4f}},    // evening
    {{-10, 10, -10}, {0.2f, 0.2f, 0.3f}},  // night
    {{32, 100, 32}, {0.1f, 0.1f, 0.1f}},   // rain
};

int32_t g_lightPreset = 0;
int32_t g_previousLightPreset = 0;
bool g_lightTransitionStarted = false;

namespace {

constexpr float kTransitionSeconds = 5.0f;

// An index outside 0 to 4 falls back to preset 0 instead of reading past the table.
const LightPreset& PresetAt(int32_t index) {
  return kLightPresets[index >= 0 && index < kLightPresetCount ? index : 0];
}

// Linear: halfway from morning to daytime the light's y is 15 and its red 0.8.
Vector3 Blend(const Vector3& from, const Vector3& to, float t) {
  return Vec3Add(from, Vec3Scale(Vec3Subtract(to, from), t));
}

void SetLight(const Vector3& position, const Vector3& colour) {
  RenderContext& rc = g_renderContext;
  const float p[3] = {position.x, position.y, position.z};
  const float c[3] = {colour.x, colour.y, colour.z};
  if (rc.effect100) {
    rc.effect100->SetFloatArray("LightDir", p, 3);
    rc.effect100->SetFloatArray("LightColor", c, 3);
  }
  if (rc.effect101) {
    // The light looks at the origin. The farthest preset, rain, stands about 110 units away, well
    // within the far plane at 200.
    const Matrix view = MatrixLookAtLH(position, {0, 0, 0}, {0, 1, 0});
    const Matrix projection = MatrixPerspectiveLH(1, 1, 1, 200);
    rc.effect101->SetFloatArray("LightWPos", p, 3);
    rc.effect101->SetVector("LightColor", {colour.x, colour.y, colour.z, 1});
    rc.effect101->SetMatrix("LightVProj", MatrixMultiply(view, projection));
  }
  if (rc.effect120) {
    // The water takes the light's world position, and a third of its colour.
    const float third[3] = {colour.x / 3, colour.y / 3, colour.z / 3};
    rc.effect120->SetFloatArray("LightWVPos", p, 3);
    rc.effect120->SetFloatArray("LightColor", third, 3);
  }
}

}  // namespace

void QueueLightTransition(int32_t preset) {
  // The old target becomes the starting point, so it must be copied before it is overwritten.
  g_previousLightPreset = g_lightPreset;
  g_lightPreset = preset;
  g_lightTransitionStarted = false;
  QueuePass(kPassLightTransition);
}

void LightTransitionStep(int slot) {
  RenderContext& rc = g_renderContext;
  const float now = g_gameClock.seconds;
  // The clock starts at the first step, not at queueing, so time spent waiting for a frame does
  // not shorten the blend.
  if (!g_lightTransitionStarted) {
    rc.lightTransitionStart = now;
    g_lightTransitionStarted = true;
  }
  const float t = (now - rc.lightTransitionStart) / kTransitionSeconds;
  // After a stalled frame t may be far past 1; the light stops at the new preset
  // rather than overshooting it for the rest of the phase.
  const float blend = std::min(t, 1.0f);
  const LightPreset& from = PresetAt(g_previousLightPreset);
  const LightPreset& to = PresetAt(g_lightPreset);
  SetLight(Blend(from.position, to.position, blend), Blend(from.colour, to.colour, blend));
  // By now the blend was clamped to 1 and the effects keep their values, so the light stays at the
  // new preset without further steps.
  if (t > 1.0f) rc.passList[slot] = kPassEmpty;
}

void ResetLightTransition() {
  g_lightPreset = 0;
  g_previousLightPreset = 0;
  g_lightTransitionStarted = false;
}

}  // namespace pelmora
