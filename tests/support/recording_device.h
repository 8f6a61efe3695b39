#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/null_device.h"

namespace pelmora::testing {

// The null device with a record of what the frames drew, and switches to make
// it refuse render targets or shaders.
class RecordingDevice final : public platform::NullDevice {
 public:
  struct Draw {
    platform::PrimitiveType type;
    int primitiveCount;
    const platform::Texture* texture;
    std::vector<uint8_t> vertices;
  };

  std::vector<Draw> draws;
  int presents = 0;
  int clears = 0;
  int meshDraws = 0;
  // Render targets the device refuses to make, to walk the fallback chains.
  std::vector<platform::TargetFormat> refusedFormats;
  bool failShaders = false;
  int programsCreated = 0;
  platform::Surface* target = nullptr;
  platform::Surface* depthSurface = nullptr;
  platform::ShaderProgram* shaderProgram = nullptr;

  void Clear(uint32_t, float) override { ++clears; }
  void Present() override { ++presents; }
  void SetTexture(int stage, const platform::Texture* texture) override {
    if (stage == 0) texture_ = texture;
  }
  void DrawPrimitiveUp(platform::PrimitiveType type, int primitiveCount, const void* vertices,
                       size_t stride) override;
  void DrawMesh(platform::Mesh&, const platform::Texture*) override { ++meshDraws; }
  std::unique_ptr<platform::Texture> CreateRenderTarget(int width, int height,
                                                        platform::TargetFormat format) override;
  void SetRenderTarget(platform::Surface* colour) override { target = colour; }
  void SetDepthSurface(platform::Surface* depth) override { depthSurface = depth; }
  // Every program compiles, except while `failShaders` is set.
  std::unique_ptr<platform::ShaderProgram> CreateShaderProgram(std::string_view vertexSource,
                                                               std::string_view fragmentSource,
                                                               std::string& errors) override;
  void SetShaderProgram(platform::ShaderProgram* program) override { shaderProgram = program; }

 private:
  const platform::Texture* texture_ = nullptr;
};

}  // namespace pelmora::testing
