#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math_types.h"

namespace pelmora::platform {

// Vertex format bits, with the values the data and the drawing code use.
inline constexpr uint32_t kFvfXyz = 0x002;
inline constexpr uint32_t kFvfXyzRhw = 0x004;
inline constexpr uint32_t kFvfNormal = 0x010;
inline constexpr uint32_t kFvfDiffuse = 0x040;
inline constexpr uint32_t kFvfTex1 = 0x100;
inline constexpr uint32_t kFvfScreenVertex = kFvfXyzRhw | kFvfDiffuse | kFvfTex1;  // 0x144
inline constexpr uint32_t kFvfModelVertex = kFvfXyz | kFvfNormal | kFvfTex1;       // 0x112
// Our own bit, unknown to Direct3D: the colour after the position is four floats
// (r, g, b, a) instead of an ARGB word, so colours above 1 and exact alphas survive.
inline constexpr uint32_t kFvfFloatColour = 0x80000000;

enum class PrimitiveType { kLineList, kTriangleList, kTriangleStrip, kTriangleFan };

enum class TransformKind { kWorld, kView, kProjection };

// Pixel layouts a picture is stored in once loaded.
enum class TextureFormat { kA1R5G5B5, kA8R8G8B8, kA8B8G8R8 };

// Formats of off-screen targets, by their Direct3D names.
enum class TargetFormat { kR32F, kR16F, kG16R16F, kG16R16, kA16B16G16R16 };

// A surface that can be drawn into: the back buffer, level 0 of a target
// texture, or a depth buffer.
class Surface {
 public:
  virtual ~Surface() = default;
};

class Texture {
 public:
  virtual ~Texture() = default;
  // Size of the source picture in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Level 0 of a render-target texture; null for a picture.
  virtual Surface* SurfaceLevel0() { return nullptr; }
};

enum class TextureFilter { kPoint, kLinear };
enum class TextureAddress { kWrap, kClamp };

// How a shader samples a texture (min, mag and mip filter alike).
struct SamplerState {
  TextureFilter filter = TextureFilter::kLinear;
  TextureAddress address = TextureAddress::kWrap;
};

enum class BlendFactor { kOne, kSrcAlpha, kInvSrcAlpha };

// The render states the effects and passes switch.
struct RenderStates {
  bool depthTest = true;
  bool depthWrite = true;
  BlendFactor srcBlend = BlendFactor::kSrcAlpha;
  BlendFactor destBlend = BlendFactor::kInvSrcAlpha;
};

// A linked vertex and pixel shader. Uniforms are addressed by name; a name the
// program does not use is ignored. Matrices are row-vector (D3DX) matrices.
class ShaderProgram {
 public:
  virtual ~ShaderProgram() = default;
  // Fills as many components as the uniform has (1 to 4); missing ones are 0.
  virtual void SetFloats(std::string_view name, const float* values, int count) = 0;
  virtual void SetMatrix(std::string_view name, const Matrix& matrix) = 0;
  // Binds the texture (null: none) to the sampler uniform of that name.
  virtual void SetSampler(std::string_view name, const Texture* texture,
                          const SamplerState& state) = 0;
};

// An indexed triangle mesh with 16-bit indices and one subset. The vertex and
// index lists live in memory; edits take effect at the next draw.
class Mesh {
 public:
  Mesh(uint32_t fvf, size_t vertexStride, size_t vertexCount, size_t faceCount)
      : fvf_(fvf),
        vertexStride_(vertexStride),
        vertices_(vertexStride * vertexCount),
        indices_(faceCount * 3) {}
  virtual ~Mesh() = default;

  uint32_t Fvf() const { return fvf_; }
  size_t VertexStride() const { return vertexStride_; }
  size_t VertexCount() const { return vertices_.size() / vertexStride_; }
  size_t FaceCount() const { return indices_.size() / 3; }
  std::byte* Vertices() { return vertices_.data(); }
  const std::byte* Vertices() const { return vertices_.data(); }
  uint16_t* Indices() { return indices_.data(); }
  const uint16_t* Indices() const { return indices_.data(); }

  // Marks the lists as changed so the next draw uploads them again.
  void Touch() { ++revision_; }
  uint64_t Revision() const { return revision_; }

  // Each vertex normal becomes the normalised sum of the normals of the faces using it.
  void ComputeNormals();

 private:
  uint32_t fvf_;
  size_t vertexStride_;
  std::vector<std::byte> vertices_;
  std::vector<uint16_t> indices_;
  uint64_t revision_ = 0;
};

// Text drawn left- and top-aligned in a rectangle, broken only at line feeds.
// Bytes are Shift-JIS; a zero byte draws nothing and takes no width.
class TextFont {
 public:
  virtual ~TextFont() = default;
  virtual void DrawText(std::string_view sjisBytes, const IntRect& rect, uint32_t argb) = 0;
};

struct FontDesc {
  int height = 45;
  int width = 18;
  int weight = 300;
};

// The device of the game window, keeping Direct3D 9 conventions: row-vector
// matrices, pre-transformed screen vertices in pixels, texture v = 0 at the top.
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual void Clear(uint32_t argb, float depth) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void Present() = 0;

  // Blending with source alpha, no culling, depth test on, lighting state.
  virtual void SetupFixedState() = 0;
  virtual void SetFvf(uint32_t fvf) = 0;
  virtual void SetTexture(int stage, const Texture* texture) = 0;
  virtual void DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices,
                               size_t stride) = 0;
  virtual void DrawMesh(Mesh& mesh, const Texture* texture) = 0;

  virtual void SetTransform(TransformKind kind, const Matrix& matrix) = 0;
  virtual Matrix GetTransform(TransformKind kind) const = 0;

  virtual RenderStates GetRenderStates() const = 0;
  virtual void SetRenderStates(const RenderStates& states) = 0;

  // Off-screen targets; null when the device cannot make the format.
  virtual std::unique_ptr<Texture> CreateRenderTarget(int width, int height,
                                                      TargetFormat format) = 0;
  virtual std::unique_ptr<Surface> CreateDepthSurface(int width, int height) = 0;
  // The device's own colour and depth surfaces, which the frame is presented from.
  virtual Surface* BackBuffer() = 0;
  virtual Surface* BackDepthSurface() = 0;
  // Draws and clears go to this colour surface; the viewport becomes its whole size.
  virtual void SetRenderTarget(Surface* colour) = 0;
  // Null draws without a depth buffer.
  virtual void SetDepthSurface(Surface* depth) = 0;

  // Compiles a GLSL program in the device's dialect: `vertexSource` and
  // `fragmentSource` are the bodies after the device's prelude. An empty
  // vertex source runs the pixel shader over pre-transformed ScreenVertex
  // draws, which feed it `v_TexCoord0` and `v_Diffuse`. Null with the
  // compiler's log in `errors` on failure.
  virtual std::unique_ptr<ShaderProgram> CreateShaderProgram(std::string_view vertexSource,
                                                             std::string_view fragmentSource,
                                                             std::string& errors) = 0;
  // Later draws run through this program; null returns to the built-in shading.
  virtual void SetShaderProgram(ShaderProgram* program) = 0;

  // BMP or PNG bytes; pixels equal to colorKey (ARGB, 0 for none) become
  // transparent black. Null when the bytes are not a picture.
  virtual std::unique_ptr<Texture> CreateTextureFromMemory(const void* data, size_t size,
                                                           TextureFormat format,
                                                           uint32_t colorKey) = 0;
  virtual std::unique_ptr<Texture> CreateTextureFromFile(const char* path) = 0;
  virtual std::unique_ptr<Mesh> CreateMesh(uint32_t fvf, size_t vertexStride, size_t vertexCount,
                                           size_t faceCount) = 0;
  // Null when no usable font face is installed.
  virtual std::unique_ptr<TextFont> CreateTextFont(const FontDesc& desc) = 0;

  // The last presented frame as tightly packed RGBA rows, top row first.
  virtual std::vector<uint8_t> ReadFrontBuffer() = 0;
  // Waits until every issued command has finished (benchmarks only).
  virtual void Finish() = 0;
};

}  // namespace pelmora::platform
