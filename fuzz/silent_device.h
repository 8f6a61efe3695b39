/*
 * Implements the graphics device interface with drawing calls that do nothing, so game code can
 * run whole frames without a screen. Only transforms and render states are remembered, because
 * callers can read them back. Creation calls fall into two groups: textures, targets and surfaces
 * come back null, while shader programs, fonts and meshes are real objects whose use has no
 * visible effect. Code run on this device must therefore cope with missing pictures, but can use
 * the other objects as usual.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/graphics_device.h"

namespace pelmora::fuzzing {

// A device that draws nothing and has no pictures, so the game's frames run as
// fast as the fuzzer can feed them.
class SilentDevice final : public platform::GraphicsDevice {
 public:
  void Clear(uint32_t, float) override {}
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override {}
  void SetupFixedState() override {}
  void SetFvf(uint32_t) override {}
  void SetTexture(int, const platform::Texture*) override {}
  void DrawPrimitiveUp(platform::PrimitiveType, int, const void*, size_t) override {}
  void DrawMesh(platform::Mesh&, const platform::Texture*) override {}
  // The kind's numeric value is the array index, so it must lie in 0 to 2; a new kind beyond that
  // needs a larger transforms_.
  void SetTransform(platform::TransformKind kind, const Matrix& matrix) override {
    transforms_[static_cast<int>(kind)] = matrix;
  }
  Matrix GetTransform(platform::TransformKind kind) const override {
    return transforms_[static_cast<int>(kind)];
  }
  platform::RenderStates GetRenderStates() const override { return states_; }
  void SetRenderStates(const platform::RenderStates& states) override { states_ = states; }
  // Null for any size or format, so code that draws into a target has to manage without one.
  std::unique_ptr<platform::Texture> CreateRenderTarget(int, int, platform::TargetFormat) override {
    return nullptr;
  }
  std::unique_ptr<platform::Surface> CreateDepthSurface(int, int) override { return nullptr; }
  // There is no surface behind the screen either; code that saves the current target in order to
  // restore it later gets null and hands null back.
  platform::Surface* BackBuffer() override { return nullptr; }
  platform::Surface* BackDepthSurface() override { return nullptr; }
  void SetRenderTarget(platform::Surface*) override {}
  void SetDepthSurface(platform::Surface*) override {}
  // Accepts any source: neither text is looked at, the error string is left as it was, and the
  // result is never null.
  std::unique_ptr<platform::ShaderProgram> CreateShaderProgram(std::string_view, std::string_view,
                                                               std::string&) override {
    return std::make_unique<SilentProgram>();
  }
  void SetShaderProgram(platform::ShaderProgram*) override {}
  std::unique_ptr<platform::Texture> CreateTextureFromMemory(const void*, size_t,
                                                             platform::TextureFormat,
                                                             uint32_t) override {
    return nullptr;
  }
  std::unique_ptr<platform::Texture> CreateTextureFromFile(const char*) override { return nullptr; }
  // Unlike the pictures, a mesh is the platform's own class, built with the caller's format,
  // stride and counts; only DrawMesh ignores it.
  std::unique_ptr<platform::Mesh> CreateMesh(uint32_t fvf, size_t vertexStride, size_t vertexCount,
                                             size_t faceCount) override {
    return std::make_unique<platform::Mesh>(fvf, vertexStride, vertexCount, faceCount);
  }
  std::unique_ptr<platform::TextFont> CreateTextFont(const platform::FontDesc&) override {
    return std::make_unique<SilentFont>();
  }
  // Returns no bytes at all rather than a black picture, so a caller must check the size before
  // indexing.
  std::vector<uint8_t> ReadFrontBuffer() override { return {}; }
  void Finish() override {}

 private:
  class SilentProgram final : public platform::ShaderProgram {
   public:
    void SetFloats(std::string_view, const float*, int) override {}
    void SetMatrix(std::string_view, const Matrix&) override {}
    void SetSampler(std::string_view, const platform::Texture*,
                    const platform::SamplerState&) override {}
  };
  class SilentFont final : public platform::TextFont {
   public:
    void DrawText(std::string_view, const IntRect&, uint32_t) override {}
  };

  // The last matrix set for each kind, which GetTransform returns.
  Matrix transforms_[3];
  platform::RenderStates states_;
};

}  // namespace pelmora::fuzzing
