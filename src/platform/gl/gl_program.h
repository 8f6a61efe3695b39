#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/graphics_device.h"
#include "core/math_types.h"
#include "platform/gl/gl_api.h"

namespace pelmora::platform {

// The lines every shader of the device starts with. Vertex shaders hand their
// Direct3D clip position to DeviceClip, which turns it into the GL one: depth
// 0..1 where the context cannot clip that way itself, and rows upside down while
// an off-screen target is drawn, so that its row 0 is the top of the picture as
// Direct3D lays out a render target (texture v = 0 at the top). Vertex shaders
// of pre-transformed screen vertices declare their own inputs.
std::string ShaderPrelude(GLenum stage, bool clipDepthZeroToOne, bool screenVertices = false);

// A linked vertex + fragment shader pair (full sources, prelude included).
// Uniforms and samplers are looked up once at link time and addressed by name.
class GlProgram final : public ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage fails.
  GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~GlProgram() override;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void SetFloats(std::string_view name, const float* values, int count) override;
  void SetMatrix(std::string_view name, const Matrix& matrix) override;
  void SetSampler(std::string_view name, const Texture* texture,
                  const SamplerState& state) override;

  // Makes the program current with its textures on their units; `flipY` tells
  // DeviceClip whether an off-screen target is drawn.
  void Use(bool flipY, const GLuint samplerObjects[4]) const;
  // Built-in programs: a 2D texture bound with its own filtering, on unit 0.
  void SetTexture(std::string_view samplerName, std::string_view flagName, GLuint texture);
  void SetVec2(std::string_view name, float x, float y);

 private:
  struct Uniform {
    GLint location;
    GLenum type;
  };
  struct SamplerBinding {
    GLuint texture = 0;
    int samplerIndex = -1;  // -1: the texture's own filtering
  };
  // Lets the maps be searched with a string_view: names are looked up on every
  // draw, and building a std::string for each lookup would allocate.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  template <typename Value>
  using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

  const Uniform* Find(std::string_view name) const;

  GLuint program_ = 0;
  NameMap<Uniform> uniforms_;
  NameMap<int> samplerUnits_;
  std::vector<SamplerBinding> units_;
  GLint flipLocation_ = -1;
};

// The GL name of a texture made by the device; 0 for null.
GLuint GlTextureName(const Texture* texture);

}  // namespace pelmora::platform
