/*
 * Stands in for a real graphics device by handing out usable objects while the drawing calls do
 * nothing. Transforms and render states are kept: what a setter stores, its getter gives back. The
 * back buffer and its depth surface live inside the device, while the objects from the Create
 * methods belong to the caller.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/graphics_device.h"

namespace pelmora::platform {

// A device without a GPU for the fuzzers and the tests: nothing is drawn, but
// pictures are decoded for real (so sizes and colour keys are right), every
// program compiles and the states set are kept. Tests derive from it to record
// what a frame did.
class NullDevice : public GraphicsDevice {
 public:
  void Clear(uint32_t, float) override {}
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override {}
  void SetupFixedState() override {}
  void SetFvf(uint32_t) override {}
  void SetTexture(int, const Texture*) override {}
  void DrawPrimitiveUp(PrimitiveType, int, const void*, size_t) override {}
  void DrawMesh(Mesh&, const Texture*) override {}
  void SetTransform(TransformKind kind, const Matrix& matrix) override {
    // The numeric value of the kind is the slot, so each TransformKind has to convert to 0, 1 or
    // 2; a further kind needs a larger transforms_.
    transforms_[static_cast<int>(kind)] = matrix;
  }
  Matrix GetTransform(TransformKind kind) const override {
    return transforms_[static_cast<int>(kind)];
  }
  // This is a copy, so changing one state means editing the copy and passing the whole set back to
  // SetRenderStates.
  RenderStates GetRenderStates() const override { return states_; }
  void SetRenderStates(const RenderStates& states) override { states_ = states; }
  std::unique_ptr<Texture> CreateRenderTarget(int width, int height, TargetFormat format) override;
  // The size is ignored and each call makes a new default Surface, so the result is never null.
  std::unique_ptr<Surface> CreateDepthSurface(int, int) override {
    return std::make_unique<Surface>();
  }
  // The pointer leads into this device: the caller must not delete it or keep it longer than the
  // device.
  Surface* BackBuffer() override { return &backBuffer_; }
  Surface* BackDepthSurface() override { return &backDepth_; }
  void SetRenderTarget(Surface*) override {}
  void SetDepthSurface(Surface*) override {}
  std::unique_ptr<ShaderProgram> CreateShaderProgram(std::string_view vertexSource,
                                                     std::string_view fragmentSource,
                                                     std::string& errors) override;
  void SetShaderProgram(ShaderProgram*) override {}
  std::unique_ptr<Texture> CreateTextureFromMemory(const void* data, size_t size,
                                                   TextureFormat format,
                                                   uint32_t colorKey) override;
  std::unique_ptr<Texture> CreateTextureFromFile(const char* path) override;
  std::unique_ptr<Mesh> CreateMesh(uint32_t fvf, size_t vertexStride, size_t vertexCount,
                                   size_t faceCount) override {
    return std::make_unique<Mesh>(fvf, vertexStride, vertexCount, faceCount);
  }
  std::unique_ptr<TextFont> CreateTextFont(const FontDesc& desc) override;
  // An empty vector, not a black picture, so a caller has to check the size before it indexes
  // pixels.
  std::vector<uint8_t> ReadFrontBuffer() override { return {}; }
  void Finish() override {}

 private:
  Matrix transforms_[3];
  RenderStates states_;
  Surface backBuffer_, backDepth_;
};

}  // namespace pelmora::platform
