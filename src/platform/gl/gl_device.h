#pragma once

#include <memory>

#include "core/graphics_device.h"
#include "platform/gl/gl_api.h"
#include "platform/window_fit.h"

namespace pelmora::platform {

class GlProgram;

// The OpenGL context a device draws with; it lives as long as the device.
class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual void Swap() = 0;
  // The size in pixels of what Swap shows, which may differ from the game's.
  virtual WindowSize DrawableSize() = 0;
};

// A colour or depth surface: a renderbuffer or level 0 of a texture.
struct GlSurface : Surface {
  GLuint name = 0;
  bool isTexture = false;
  bool isDepth = false;
  int width = 0, height = 0;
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
  RenderStates GetRenderStates() const override { return states_; }
  void SetRenderStates(const RenderStates& states) override { states_ = states; }
  std::unique_ptr<Texture> CreateRenderTarget(int width, int height, TargetFormat format) override;
  std::unique_ptr<Surface> CreateDepthSurface(int width, int height) override;
  Surface* BackBuffer() override { return &backColour_; }
  Surface* BackDepthSurface() override { return &backDepth_; }
  void SetRenderTarget(Surface* colour) override;
  void SetDepthSurface(Surface* depth) override;
  std::unique_ptr<ShaderProgram> CreateShaderProgram(std::string_view vertexSource,
                                                     std::string_view fragmentSource,
                                                     std::string& errors) override;
  void SetShaderProgram(ShaderProgram* program) override;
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
  // The texels of a render target as RGBA floats, top row first (inspection and tests).
  std::vector<float> ReadTargetTexels(Texture& target);

 private:
  struct Programs;
  // Binds the framebuffer of the current colour and depth surfaces and the
  // render states; blending only reaches the back buffer.
  void PrepareDraw();
  bool DrawingOffscreen() const { return colour_ != &backColour_; }
  // Puts the vertices in the stream buffer with every attribute switched off.
  void StreamVertices(const void* vertices, size_t bytes);
  // Points the attributes at the stream buffer as the vertex format lays them out.
  void DescribeVertices(uint32_t fvf, size_t stride);
  // Pre-transformed screen vertices through the program (built-in or an effect's pixel shader).
  void UseScreenProgram(GlProgram& program, size_t stride);

  std::unique_ptr<GlContext> context_;  // first, so it outlives every GL object below
  int width_, height_;
  bool clipDepthZeroToOne_ = false;
  std::unique_ptr<Programs> programs_;
  GLuint backBuffer_ = 0, offscreenFramebuffer_ = 0;
  GlSurface backColour_, backDepth_;
  GlSurface* colour_ = &backColour_;
  GlSurface* depth_ = &backDepth_;
  GLuint samplers_[4] = {};
  GLuint streamVao_ = 0, streamVbo_ = 0;
  uint32_t fvf_ = 0;
  GLuint boundTexture_ = 0;
  GlProgram* program_ = nullptr;
  RenderStates states_;
  Matrix transforms_[3];
};

}  // namespace pelmora::platform
