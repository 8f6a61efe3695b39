#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/graphics_device.h"

namespace pelmora::testing {

// A device without a GPU: pictures are decoded for real (so sizes and colour
// keys are right), draws are recorded so tests can check what a frame drew.
class RecordingDevice final : public platform::GraphicsDevice {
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
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override { ++presents; }
  void SetupFixedState() override {}
  void SetFvf(uint32_t) override {}
  void SetTexture(int stage, const platform::Texture* texture) override {
    if (stage == 0) texture_ = texture;
  }
  void DrawPrimitiveUp(platform::PrimitiveType type, int primitiveCount, const void* vertices,
                       size_t stride) override;
  void DrawMesh(platform::Mesh&, const platform::Texture*) override { ++meshDraws; }
  void SetTransform(platform::TransformKind kind, const Matrix& matrix) override {
    transforms_[static_cast<int>(kind)] = matrix;
  }
  Matrix GetTransform(platform::TransformKind kind) const override {
    return transforms_[static_cast<int>(kind)];
  }
  platform::RenderStates GetRenderStates() const override { return states_; }
  void SetRenderStates(const platform::RenderStates& states) override { states_ = states; }
  std::unique_ptr<platform::Texture> CreateRenderTarget(int width, int height,
                                                        platform::TargetFormat format) override;
  std::unique_ptr<platform::Surface> CreateDepthSurface(int, int) override {
    return std::make_unique<platform::Surface>();
  }
  platform::Surface* BackBuffer() override { return &backBuffer_; }
  platform::Surface* BackDepthSurface() override { return &backDepth_; }
  void SetRenderTarget(platform::Surface* colour) override { target = colour; }
  void SetDepthSurface(platform::Surface* depth) override { depthSurface = depth; }
  // Every program compiles, except while `failShaders` is set.
  std::unique_ptr<platform::ShaderProgram> CreateShaderProgram(std::string_view vertexSource,
                                                               std::string_view fragmentSource,
                                                               std::string& errors) override;
  void SetShaderProgram(platform::ShaderProgram* program) override { shaderProgram = program; }
  std::unique_ptr<platform::Texture> CreateTextureFromMemory(const void* data, size_t size,
                                                             platform::TextureFormat format,
                                                             uint32_t colorKey) override;
  std::unique_ptr<platform::Texture> CreateTextureFromFile(const char* path) override;
  std::unique_ptr<platform::Mesh> CreateMesh(uint32_t fvf, size_t vertexStride, size_t vertexCount,
                                             size_t faceCount) override {
    return std::make_unique<platform::Mesh>(fvf, vertexStride, vertexCount, faceCount);
  }
  std::unique_ptr<platform::TextFont> CreateTextFont(const platform::FontDesc&) override;
  std::vector<uint8_t> ReadFrontBuffer() override { return {}; }
  void Finish() override {}

 private:
  const platform::Texture* texture_ = nullptr;
  Matrix transforms_[3];
  platform::RenderStates states_;
  platform::Surface backBuffer_, backDepth_;
};

}  // namespace pelmora::testing
