#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "core/graphics_device.h"
#include "platform/window_fit.h"

namespace pelmora::platform {

// The OpenGL context a device draws with; it lives as long as the device.
class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual void Swap() = 0;
  // The size in pixels of what Swap shows, which may differ from the game's.
  virtual WindowSize DrawableSize() = 0;
};

// The game's device on an OpenGL 3.3 core context that is current on this
// thread. Frames are drawn into an offscreen back buffer of the game's size,
// which Present scales into the context's drawable with its shape kept.
class GlDevice final : public GraphicsDevice {
 public:
  GlDevice(int width, int height, std::unique_ptr<GlContext> context);
  ~GlDevice() override;

  void Clear(uint32_t argb, float depth) override;
  void BeginScene() override;
  void EndScene() override;
  void Present() override;
  void SetupFixedState() override;
  void SetFvf(uint32_t fvf) override;
  void SetTexture(int stage, const Texture* texture) override;
  void DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices,
                       size_t stride) override;
  void DrawMesh(Mesh& mesh, const Texture* texture) override;
  void SetTransform(TransformKind kind, const Matrix& matrix) override;
  Matrix GetTransform(TransformKind kind) const override;
  std::unique_ptr<Texture> CreateTextureFromMemory(const void* data, size_t size,
                                                   TextureFormat format,
                                                   uint32_t colorKey) override;
  std::unique_ptr<Texture> CreateTextureFromFile(const char* path) override;
  std::unique_ptr<Mesh> CreateMesh(uint32_t fvf, size_t vertexStride, size_t vertexCount,
                                   size_t faceCount) override;
  std::unique_ptr<TextFont> CreateTextFont(const FontDesc& desc) override;
  std::vector<uint8_t> ReadFrontBuffer() override;
  void Finish() override;

  // Uploads RGBA rows (top row first) as a texture with a full mip chain.
  std::unique_ptr<Texture> CreateTextureFromPixels(int width, int height, const uint8_t* rgba);
  // Draws pre-transformed quads in pixels with the given texture (text, sprites).
  void DrawScreenTriangles(const void* vertices, size_t vertexCount, size_t stride, GLuint texture);

 private:
  struct Programs;
  void BindBackBuffer();
  // Puts the vertices in the stream buffer with every attribute switched off.
  void StreamVertices(const void* vertices, size_t bytes);
  // Pre-transformed screen vertices of the given stride, modulated by the texture.
  void UseScreenProgram(size_t stride, GLuint texture);

  std::unique_ptr<GlContext> context_;  // first, so it outlives every GL object below
  int width_, height_;
  std::unique_ptr<Programs> programs_;
  GLuint backBuffer_ = 0, colourBuffer_ = 0, depthBuffer_ = 0;
  GLuint streamVao_ = 0, streamVbo_ = 0;
  uint32_t fvf_ = 0;
  GLuint boundTexture_ = 0;
  Matrix transforms_[3];
};

}  // namespace pelmora::platform
