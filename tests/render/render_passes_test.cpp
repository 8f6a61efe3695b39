#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/game_clock.h"
#include "core/game_random.h"
#include "render/effect_compiler.h"
#include "render/light_transition.h"
#include "render/render_context.h"
#include "render/render_requests.h"
#include "render/scene3d.h"
#include "support/game_fixture.h"
#include "support/random_states.h"

namespace pelmora {
namespace {

class RenderPassesTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    CreateRenderTargets();
    ASSERT_TRUE(CompileEffects());
    SeedGameRandom(12345);
    g_gameClock.seconds = 100;
  }

  int Count(int32_t code) const {
    const int32_t* list = g_renderContext.passList;
    return static_cast<int>(std::count(list, list + kPassSlots, code));
  }

  void DrawFrame(std::span<const DrawSource> objects = {}) { DrawScene3D({&terrain_, objects}); }

  // The float colours of the recorded draw of `fvf` layout, one alpha per vertex.
  std::vector<float> Alphas(const testing::RecordingDevice::Draw& draw, size_t stride,
                            size_t alphaOffset) {
    std::vector<float> alphas;
    for (size_t at = alphaOffset; at + sizeof(float) <= draw.vertices.size(); at += stride) {
      float alpha = 0;
      std::memcpy(&alpha, &draw.vertices[at], sizeof alpha);
      alphas.push_back(alpha);
    }
    return alphas;
  }

  platform::Mesh mesh_{platform::kFvfModelVertex, 32, 3, 1};
  FieldObject terrain_ = [this] {
    FieldObject object;
    object.model.mesh = &mesh_;
    return object;
  }();
};

TEST_F(RenderPassesTest, ShadowMarginFollowsTheShadowMapFormat) {
  using platform::TargetFormat;
  struct Case {
    std::vector<TargetFormat> refused;
    float margin;
  };
  const Case cases[] = {
      {{}, 0.001f},
      {{TargetFormat::kR32F, TargetFormat::kR16F}, 0.001f},
      {{TargetFormat::kR32F, TargetFormat::kR16F, TargetFormat::kG16R16F}, 0.002f},
      {{TargetFormat::kR32F, TargetFormat::kR16F, TargetFormat::kG16R16F, TargetFormat::kG16R16},
       0.002f},
  };
  for (const Case& c : cases) {
    g_renderContext.shadowMap.reset();
    Device().refusedFormats = c.refused;
    CreateRenderTargets();
    ASSERT_TRUE(g_renderContext.shadowMap);
    DrawFrame();
    EXPECT_FLOAT_EQ(g_renderContext.effect101->GetVector("Margin").x, c.margin) << c.refused.size();
  }
}

TEST_F(RenderPassesTest, AFullPassListDropsTheRequest) {
  for (int i = 0; i < kPassSlots; ++i) QueueLightTransition(i % 5);
  EXPECT_EQ(Count(kPassLightTransition), kPassSlots);
  StartRain();
  EXPECT_EQ(Count(kPassRain), 0);
  EXPECT_EQ(g_renderContext.rainPool.size(), 1000u);
}

TEST_F(RenderPassesTest, RainStartedTwiceIsQueuedOnce) {
  StartRain();
  StartRain();
  EXPECT_EQ(Count(kPassRain), 1);
  EXPECT_EQ(g_renderContext.rainPool.size(), 1000u);
}

TEST_F(RenderPassesTest, StoppedRainIsReleasedAfterThe121stStep) {
  StartRain();
  DrawFrame();
  StopRain();
  for (int step = 1; step <= 120; ++step) DrawFrame();
  EXPECT_EQ(Count(kPassRain), 1);
  EXPECT_EQ(g_renderContext.rainPool.size(), 1000u);
  // No streak respawns once stopping: the living ones only fall.
  for (const RainParticle& particle : g_renderContext.rainPool) {
    if (particle.alive) {
      EXPECT_GE(particle.y, 0);
    }
  }
  DrawFrame();
  EXPECT_EQ(Count(kPassRain), 0);
  EXPECT_TRUE(g_renderContext.rainPool.empty());
}

TEST_F(RenderPassesTest, RainIsOneLineDrawOfTheLivingStreaks) {
  StartRain();
  Device().draws.clear();
  DrawFrame();
  ASSERT_EQ(Device().draws.size(), 1u);
  const auto& draw = Device().draws[0];
  EXPECT_EQ(draw.type, platform::PrimitiveType::kLineList);
  EXPECT_EQ(draw.primitiveCount, 1000);
  // The alpha fades in from the top: sin(pi * (60 - y) / 60) of each streak.
  const std::vector<float> alphas = Alphas(draw, 28, 24);
  const RainParticle& first = g_renderContext.rainPool[0];
  EXPECT_NEAR(alphas[0], std::sin(3.14159265f * (60 - first.y) / 60), 1e-5f);
}

TEST_F(RenderPassesTest, SmokeRampsOverOneSecond) {
  FieldObject fire;
  const DrawSource source{&fire, kDrawSmokeSource};
  StartSmokeRamp(200);
  g_gameClock.seconds += 0.5f;
  DrawFrame({&source, 1});
  EXPECT_NEAR(static_cast<double>(g_renderContext.smokePool.size()), 100, 1);
  EXPECT_TRUE(g_renderContext.smokeRamp.active);
  g_gameClock.seconds += 0.49f;
  DrawFrame({&source, 1});
  EXPECT_TRUE(g_renderContext.smokeRamp.active);
  g_gameClock.seconds += 0.01f;
  DrawFrame({&source, 1});
  EXPECT_FALSE(g_renderContext.smokeRamp.active);
  EXPECT_EQ(g_renderContext.smokePool.size(), 200u);

  StartSmokeRamp(0);
  g_gameClock.seconds += 1.0f;
  DrawFrame({&source, 1});
  EXPECT_FALSE(g_renderContext.smokeRamp.active);
  EXPECT_TRUE(g_renderContext.smokePool.empty());
}

TEST_F(RenderPassesTest, ALateSmokeRampStepStopsAtTheTarget) {
  FieldObject fire;
  const DrawSource source{&fire, kDrawSmokeSource};
  StartSmokeRamp(200);
  g_gameClock.seconds += 5.0f;  // the first frame after a long stall
  DrawFrame({&source, 1});
  EXPECT_FALSE(g_renderContext.smokeRamp.active);
  EXPECT_EQ(g_renderContext.smokePool.size(), 200u);
}

// A new pool's particle takes its lifetime, trunc(10 + 40 r6), and its warm-up
// steps, trunc(50 r7), from the draws' double values: a draw just under a whole
// number stays under it, and the draws that follow stay where they were.
TEST_F(RenderPassesTest, SmokeWholeNumbersAreCutFromTheDoubleDraws) {
  struct Case {
    const char* what;
    int draw;           // 6 for the lifetime, 7 for the warm-up steps
    uint32_t state;     // the state that draw leaves: the draw is state / 2^32
    int age, lifetime;  // lifetime 0: respawned during the warm-up, not compared
    int draws;          // taken from the generator in all
  };
  const Case cases[] = {
      // r6 = 0.49999999977: 29.9999999 is 29; r7 then gives 24 steps.
      {"a lifetime just under 30", 6, 0x7FFFFFFFu, 24, 29, 7},
      // r6 = 0.99999999977: 49.9999999 is 49 (never 50); r7 gives 49 steps, so the
      // 49th respawns the particle with six more draws.
      {"a lifetime just under 50", 6, 0xFFFFFFFFu, 0, 0, 13},
      // r7 = 0.49999999977: 24.9999999 steps is 24; r6 then gives a lifetime of 26.
      {"warm-up steps just under 25", 7, 0x7FFFFFFFu, 24, 26, 7},
      // r7 = 0.99999999977: 49 steps; r6 gives a lifetime of 46, so the particle
      // respawns at the 46th step and is 3 steps old.
      {"warm-up steps just under 50", 7, 0xFFFFFFFFu, 3, 0, 13},
  };
  for (const Case& c : cases) {
    uint32_t start = c.state;
    for (int i = 0; i < c.draw; ++i) start = testing::StateBeforeDraw(start);
    SeedGameRandom(start);
    SetSmokeCount(1);
    const uint32_t after = g_gameRandomState;
    const SmokeParticle& particle = g_renderContext.smokePool.at(0);
    EXPECT_EQ(particle.age, c.age) << c.what;
    if (c.lifetime != 0) {
      EXPECT_EQ(particle.lifetime, c.lifetime) << c.what;
    }
    SeedGameRandom(start);
    for (int i = 0; i < c.draws; ++i) GameRandom();
    EXPECT_EQ(after, g_gameRandomState) << c.what;
  }
}

TEST_F(RenderPassesTest, AFreshSmokeParticleIsInvisible) {
  SetSmokeCount(200);
  FieldObject fire;
  const DrawSource source{&fire, kDrawSmokeSource};
  int fresh = 0;
  for (int frame = 0; frame < 20; ++frame) {
    Device().draws.clear();
    DrawFrame({&source, 1});
    ASSERT_EQ(Device().draws.size(), 1u);  // the whole pool in one draw
    const std::vector<float> alphas = Alphas(Device().draws[0], 36, 24);
    ASSERT_EQ(alphas.size(), 6 * g_renderContext.smokePool.size());
    for (size_t i = 0; i < g_renderContext.smokePool.size(); ++i) {
      if (g_renderContext.smokePool[i].age != 0) continue;
      ++fresh;
      EXPECT_NEAR(alphas[6 * i], 0, 1e-6f);
    }
  }
  EXPECT_GT(fresh, 0);
}

TEST_F(RenderPassesTest, WaterAndSmokeStayOutOfTheShadowMap) {
  FieldObject model, water, fire;
  model.model.mesh = &mesh_;
  water.model.mesh = &mesh_;
  SetSmokeCount(10);
  const DrawSource sources[] = {
      {&model, kDrawModel}, {&water, kDrawWaterSurface}, {&fire, kDrawSmokeSource}};
  DrawFrame(sources);
  // Terrain and model in both passes, the water surface once.
  EXPECT_EQ(Device().meshDraws, 5);
  EXPECT_EQ(g_renderContext.waterStep, 1);
  EXPECT_EQ(g_renderContext.currentPass, 1);
}

TEST_F(RenderPassesTest, LightTransitionBlendsOverFiveSeconds) {
  struct Case {
    const char* what;
    float seconds;  // from the blend's first step to the step looked at
    Vector3 position;
    float waterRed;  // a third of the light's red
    bool queued;
  };
  // From the daytime preset (-30, 20, -30), white, to the evening one (60, 10, 60),
  // colour (0.8, 0.6, 0.4); the blend factor is the time over 5 s, at most 1.
  const Case cases[] = {
      {"the first step", 0.0f, {-30, 20, -30}, 1.0f / 3, true},
      {"half-way", 2.5f, {15, 15, 15}, 0.9f / 3, true},
      {"the last step, just past the end", 5.05f, {60, 10, 60}, 0.8f / 3, false},
      {"a frame stalled for 50 s", 50.0f, {60, 10, 60}, 0.8f / 3, false},
  };
  for (const Case& c : cases) {
    QueueLightTransition(1);
    DrawFrame();
    g_gameClock.seconds += 6;
    DrawFrame();
    QueueLightTransition(2);
    DrawFrame();
    g_gameClock.seconds += c.seconds;
    DrawFrame();
    const Vector4 light = g_renderContext.effect101->GetVector("LightWPos");
    EXPECT_NEAR(light.x, c.position.x, 1e-3f) << c.what;
    EXPECT_NEAR(light.y, c.position.y, 1e-3f) << c.what;
    EXPECT_NEAR(light.z, c.position.z, 1e-3f) << c.what;
    EXPECT_NEAR(g_renderContext.effect120->GetVector("LightColor").x, c.waterRed, 1e-5f) << c.what;
    EXPECT_EQ(Count(kPassLightTransition), c.queued ? 1 : 0) << c.what;
    g_gameClock.seconds += 6;
    DrawFrame();
  }
}

TEST_F(RenderPassesTest, ATransitionQueuedDuringAnotherStartsFromItsTarget) {
  QueueLightTransition(1);
  DrawFrame();
  g_gameClock.seconds += 2;
  DrawFrame();
  QueueLightTransition(3);  // night, while heading for daytime
  DrawFrame();
  EXPECT_EQ(g_previousLightPreset, 1);
  const Vector4 light = g_renderContext.effect101->GetVector("LightWPos");
  EXPECT_NEAR(light.x, -30, 1e-3f);
  EXPECT_NEAR(light.y, 20, 1e-3f);
  EXPECT_EQ(Count(kPassLightTransition), 2);  // both slots run until their blend is over
}

}  // namespace
}  // namespace pelmora
