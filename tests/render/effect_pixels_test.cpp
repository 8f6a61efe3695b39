#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/game_session.h"
#include "core/d3dx_math.h"
#include "platform/gl/gl_device.h"
#include "platform/headless/headless_system.h"
#include "render/draw_operations.h"
#include "render/effect_compiler.h"
#include "render/render_context.h"
#include "render/scene_steps.h"
#include "render/screen_quad.h"

namespace pelmora {
namespace {

constexpr int kSize = kSimulationSize;

struct Texel {
  float r, g;
};

// The effects compiled on an offscreen OpenGL context, with the render targets.
class EffectPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = std::make_unique<platform::HeadlessSystem>(
        0, [] { return platform::CreateOffscreenGlDevice(1024, 768); });
    device_ = system_->CreateDevice();
    if (device_ == nullptr) GTEST_SKIP() << "no offscreen OpenGL context";
    session_.emplace(GameSetup{{system_.get(), device_, nullptr}, ".", {}, false});
    Gl().SetupFixedState();
    CreateRenderTargets();
    ASSERT_TRUE(CompileEffects());
    ASSERT_TRUE(system_->Messages().empty());
  }
  void TearDown() override {
    meshes_.clear();
    white_.reset();
    session_.reset();
    system_.reset();
  }

  platform::GlDevice& Gl() { return static_cast<platform::GlDevice&>(*device_); }

  // A white, flat rectangle from (x0, y0) to (x1, y1) at depth z, facing -z; with
  // `lean`, the normals of its left and right edges lean that far outwards along x.
  FieldObject Rectangle(float x0, float y0, float x1, float y1, float z, float lean = 0) {
    auto mesh = Gl().CreateMesh(platform::kFvfModelVertex, 32, 4, 2);
    const float corners[4][4] = {{x0, y0, 0, 1}, {x1, y0, 1, 1}, {x1, y1, 1, 0}, {x0, y1, 0, 0}};
    auto* v = reinterpret_cast<float*>(mesh->Vertices());
    for (const auto& c : corners) {
      const float nx = c[2] == 0 ? -lean : lean;
      const float vertex[8] = {c[0], c[1], z, nx, 0, -std::sqrt(1 - lean * lean), c[2], c[3]};
      std::copy(vertex, vertex + 8, v);
      v += 8;
    }
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::copy(indices, indices + 6, mesh->Indices());
    if (!white_) {
      const uint8_t pixel[4] = {255, 255, 255, 255};
      white_ = Gl().CreateTextureFromPixels(1, 1, pixel);
    }
    FieldObject object;
    object.model = {mesh.get(), white_.get(), {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}};
    meshes_.push_back(std::move(mesh));
    return object;
  }

  std::vector<Texel> ReadTexels(platform::Texture& target) {
    const std::vector<float> rgba = Gl().ReadTargetTexels(target);
    std::vector<Texel> texels(rgba.size() / 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = {rgba[4 * i], rgba[4 * i + 1]};
    return texels;
  }

  // Fills a target of width x height pixels through a pixel shader of the test.
  void Paint(platform::Surface* target, float width, float height, const char* pixelShader) {
    std::string errors;
    auto program = Gl().CreateShaderProgram("", pixelShader, errors);
    ASSERT_TRUE(program) << errors;
    Gl().SetRenderTarget(target);
    Gl().SetDepthSurface(nullptr);
    Gl().SetShaderProgram(program.get());
    Gl().SetFvf(platform::kFvfScreenVertex);
    const ScreenVertex quad[4] = {{0, 0, 0, 1, 0, 0, 0},
                                  {width, 0, 0, 1, 0, 1, 0},
                                  {width, height, 0, 1, 0, 1, 1},
                                  {0, height, 0, 1, 0, 0, 1}};
    Gl().DrawPrimitiveUp(platform::PrimitiveType::kTriangleFan, 2, quad, sizeof(ScreenVertex));
    Gl().SetShaderProgram(nullptr);
  }

  std::unique_ptr<platform::HeadlessSystem> system_;
  platform::GraphicsDevice* device_ = nullptr;
  std::optional<GameSession> session_;
  std::vector<std::unique_ptr<platform::Mesh>> meshes_;
  std::unique_ptr<platform::Texture> white_;
};

// The shadow map holds depth 0.25 over its left half (a blocker drawn with the
// Shadow technique) and 1 elsewhere. The scene quad covers the screen and maps
// every pixel to one light-space position, so each case reads one pixel.
TEST_F(EffectPixelsTest, ScenePassShadowTest) {
  RenderContext& rc = g_renderContext;
  Effect& effect = *rc.effect101;
  platform::GraphicsDevice& device = Gl();
  device.SetRenderTarget(rc.shadowMap->SurfaceLevel0());
  device.SetDepthSurface(rc.shadowDepth.get());
  device.Clear(0xFFFFFFFF, 1.0f);
  effect.SetTechnique("Shadow");
  effect.SetMatrix("LightVProj", MatrixIdentity());
  DrawModel(Rectangle(-1, -1, 0, 1, 0.25f));

  const FieldObject screen = Rectangle(-1, -1, 1, 1, 0.5f);
  effect.SetTechnique("Scene");
  effect.SetTexture("ShadowTex", rc.shadowMap.get());
  effect.SetFloat("Margin", 0);
  effect.SetVector("LightColor", {0.6f, 0.6f, 0.6f, 1});
  const float farBehindCamera[3] = {0, 0, -1e6f};
  effect.SetFloatArray("LightWPos", farBehindCamera, 3);

  struct Case {
    const char* what;
    float x, y, z;  // the light-space position of every pixel
    int expected;   // red byte: ambient 0.2 plus light 0.6 times the lit share
  };
  const Case cases[] = {
      // Where the shadow map says nothing, nothing blocks the light.
      {"outside the frustum: lit", 1.5f, 0, 0.5f, 204},
      {"negative light depth: lit", 0.5f, 0, -0.1f, 204},
      {"reference depth equal to the stored one is lit", 0.5f, 0, 1.0f, 204},
      {"behind the blocker is in shadow", -0.5f, 0, 0.5f, 51},
      {"in front of the blocker is lit", -0.5f, 0, 0.2f, 204},
      // Depth 0.25 lies 1.33 units from the light (near 1, far 200); a shadow is
      // whole for 6 units behind its caster and gone 20 units behind it.
      {"thirteen units behind the blocker: half a shadow", -0.5f, 0, 0.934896f, 128},
      {"far behind the blocker the shadow has gone", -0.5f, 0, 0.999f, 204},
      {"half-way between shadowed and lit texels: half the light", -1.0f / 256, 1.0f / 256, 0.5f,
       128},
  };
  for (const Case& c : cases) {
    Matrix constant;
    constant.m[3][0] = c.x;
    constant.m[3][1] = c.y;
    constant.m[3][2] = c.z;
    constant.m[3][3] = 1;
    effect.SetMatrix("LightVProj", constant);
    device.SetRenderTarget(device.BackBuffer());
    device.SetDepthSurface(device.BackDepthSurface());
    device.Clear(0xFF000000, 1.0f);
    DrawModel(screen);
    const std::vector<uint8_t> pixels = device.ReadFrontBuffer();
    const size_t centre = (384 * 1024 + 512) * 4;
    EXPECT_NEAR(pixels[centre], c.expected, 1) << c.what;
  }
}

// The scene pass lights a pixel with the normal as interpolated from the vertices,
// not made unit length again: half-way between normals leaning 0.6 apart either
// way it is (0, 0, -0.8), and facing a light straight ahead gets 0.8 of the light.
TEST_F(EffectPixelsTest, ScenePassLightsWithTheInterpolatedNormal) {
  RenderContext& rc = g_renderContext;
  Effect& effect = *rc.effect101;
  platform::GraphicsDevice& device = Gl();
  device.SetRenderTarget(rc.shadowMap->SurfaceLevel0());
  device.SetDepthSurface(rc.shadowDepth.get());
  device.Clear(0xFFFFFFFF, 1.0f);  // nothing casts a shadow
  effect.SetTechnique("Scene");
  effect.SetTexture("ShadowTex", rc.shadowMap.get());
  effect.SetFloat("Margin", 0);
  effect.SetVector("LightColor", {0.6f, 0.6f, 0.6f, 1});
  const float farBehindCamera[3] = {0, 0, -1e6f};
  effect.SetFloatArray("LightWPos", farBehindCamera, 3);
  Matrix insideTheLight;
  insideTheLight.m[3][0] = 0.5f;
  insideTheLight.m[3][2] = 0.5f;
  insideTheLight.m[3][3] = 1;
  effect.SetMatrix("LightVProj", insideTheLight);

  struct Case {
    const char* what;
    float lean;    // x of the edge normals
    int expected;  // red byte: ambient 0.2 plus light 0.6 times the normal's length
  };
  const Case cases[] = {
      {"equal normals: the whole light", 0, 204},
      {"normals leaning 0.6 apart: 0.8 of the light", 0.6f, 173},
  };
  for (const Case& c : cases) {
    device.SetRenderTarget(device.BackBuffer());
    device.SetDepthSurface(device.BackDepthSurface());
    device.Clear(0xFF000000, 1.0f);
    DrawModel(Rectangle(-1, -1, 1, 1, 0.5f, c.lean));
    const std::vector<uint8_t> pixels = device.ReadFrontBuffer();
    const size_t centre = (384 * 1024 + 512) * 4;
    EXPECT_NEAR(pixels[centre], c.expected, 1) << c.what;
  }
}

// Off-screen targets hold data, alpha included (depths, heights and velocities):
// they take what the shader writes, unblended. Only the frame is blended.
TEST_F(EffectPixelsTest, OnlyTheFrameIsBlended) {
  RenderContext& rc = g_renderContext;
  struct Case {
    const char* what;
    platform::Texture* target;  // null for the frame
    float red;                  // after writing red 0.5 with alpha 0 over black
  };
  const Case cases[] = {
      {"the shadow map", rc.shadowMap.get(), 0.5f},
      {"a water height texture", rc.waterHeight[0].get(), 0.5f},
      {"the frame", nullptr, 0.0f},
  };
  Gl().SetRenderStates({});  // the frame's blending: source alpha over its inverse
  for (const Case& c : cases) {
    platform::Surface* surface =
        c.target != nullptr ? c.target->SurfaceLevel0() : Gl().BackBuffer();
    Gl().SetRenderTarget(surface);
    Gl().SetDepthSurface(nullptr);
    Gl().Clear(0x00000000, 1.0f);
    const float side = c.target != nullptr ? kSize : 1024;
    Paint(surface, side, side, R"(
void main() { COLOR = vec4(0.5, 0.25, 0.0, 0.0); }
)");
    if (c.target != nullptr) {
      EXPECT_EQ(Gl().ReadTargetTexels(*c.target).at(0), c.red) << c.what;
    } else {
      const std::vector<uint8_t> pixels = Gl().ReadFrontBuffer();
      EXPECT_EQ(pixels.at((384 * 1024 + 512) * 4), c.red * 255) << c.what;
    }
  }
}

// One simulation step from a field with a single raised texel, while a push of
// radius exactly three texels acts, compared with the same stencil on the CPU.
TEST_F(EffectPixelsTest, WaterStepMatchesTheStencil) {
  RenderContext& rc = g_renderContext;
  constexpr int kRaisedX = 100, kRaisedY = 60;
  Paint(rc.waterHeight[1]->SurfaceLevel0(), kSize, kSize, R"(
in vec2 v_TexCoord0;
void main() {
  ivec2 texel = ivec2(v_TexCoord0 * 256.0);
  COLOR = texel == ivec2(100, 60) ? vec4(1.0, 0.25, 0.0, 0.0) : vec4(0.0);
}
)");
  const std::vector<Texel> before = ReadTexels(*rc.waterHeight[1]);
  ASSERT_EQ(before[kRaisedY * kSize + kRaisedX].r, 1.0f);

  const float pushX = 40.5f / kSize, pushY = 200.5f / kSize, radius = 3.0f / kSize;
  const float pushVelocity = 0.5f;
  Effect& effect = *rc.effect120;
  effect.SetVector("AddWavePos", {pushX, pushY, 0, 0});
  effect.SetFloat("AddWaveRad", radius);
  effect.SetFloat("AddWaveVelocity", pushVelocity);
  rc.waterTexturesCleared = true;
  rc.waterStep = 1;  // the next step writes height texture 0 and starts no new push
  WaterStep(FieldObject{});
  ASSERT_EQ(rc.waterStep, 2);

  const auto at = [](const std::vector<Texel>& field, int x, int y) {
    return field[static_cast<size_t>(((y + kSize) % kSize) * kSize + (x + kSize) % kSize)];
  };
  std::vector<Texel> expected(before.size());
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Texel c = at(before, x, y);
      float velocity = c.g + 0.05f * (at(before, x - 1, y).r + at(before, x + 1, y).r +
                                      at(before, x, y - 1).r + at(before, x, y + 1).r - 4 * c.r);
      const float height = c.r + velocity;
      const float du = (static_cast<float>(x) + 0.5f) / kSize - pushX;
      const float dv = (static_cast<float>(y) + 0.5f) / kSize - pushY;
      if (std::sqrt(du * du + dv * dv) <= radius) velocity += pushVelocity;
      expected[static_cast<size_t>(y * kSize + x)] = {height, velocity};
    }
  }
  const std::vector<Texel> after = ReadTexels(*rc.waterHeight[0]);
  const std::vector<Texel> slopes = ReadTexels(*rc.waterNormal);
  int mismatches = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Texel got = at(after, x, y), want = at(expected, x, y);
      const Texel slope = at(slopes, x, y);
      const float slopeU = (at(expected, x + 1, y).r - at(expected, x - 1, y).r) * 0.5f;
      const float slopeV = (at(expected, x, y + 1).r - at(expected, x, y - 1).r) * 0.5f;
      const bool same = std::abs(got.r - want.r) < 1e-3f && std::abs(got.g - want.g) < 1e-3f &&
                        std::abs(slope.r - slopeU) < 1e-3f && std::abs(slope.g - slopeV) < 1e-3f;
      if (!same && ++mismatches <= 5) {
        ADD_FAILURE() << "texel (" << x << ", " << y << "): height " << got.r << " velocity "
                      << got.g << " slopes " << slope.r << ", " << slope.g << "; expected "
                      << want.r << ", " << want.g << ", " << slopeU << ", " << slopeV;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The edge of the push is inside it, and the raised texel spreads to its neighbours.
  EXPECT_NEAR(at(after, 43, 200).g, pushVelocity, 1e-3f);
  EXPECT_NEAR(at(after, 44, 200).g, 0, 1e-6f);
  EXPECT_NEAR(at(after, kRaisedX + 1, kRaisedY).r, 0.05f, 1e-3f);
  // Where the field is flat the slopes are zero: the surface normal is straight up.
  EXPECT_EQ(at(slopes, 10, 10).r, 0.0f);
  EXPECT_EQ(at(slopes, 10, 10).g, 0.0f);
}

}  // namespace
}  // namespace pelmora
