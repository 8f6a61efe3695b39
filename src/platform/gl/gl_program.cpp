/*
 * Builds the text that opens each shader, compiles and links a vertex and fragment pair, and
 * stores the active uniforms by name, so later calls need no query to GL. Samplers receive
 * consecutive texture units at link time. SetSampler and SetTexture note which texture belongs on
 * a unit and Use binds it, so they must come before Use, and Use before the draw. Float, matrix
 * and flag values are written into the program at once, which leaves that program current.
 */
#include "platform/gl/gl_program.h"

#include <stdexcept>

namespace pelmora::platform {

namespace {

// DeviceClip maps depth from 0..w to -w..w: with w = 2, z = 0 becomes -2, z = 1 becomes 0 and z =
// 2 stays 2.
constexpr const char* kVertexPrelude = R"(
#ifndef PELMORA_SCREEN_VERTICES
layout(location = 0) in vec3 POSITION;
layout(location = 1) in vec3 NORMAL;
layout(location = 2) in vec2 TEXCOORD0;
layout(location = 3) in vec4 COLOR0;
#endif
uniform float pelmora_TargetFlipY;
vec4 DeviceClip(vec4 clip) {
  clip.y *= pelmora_TargetFlipY;
#ifdef PELMORA_CLIP_DEPTH_MINUS_ONE
  clip.z = clip.z * 2.0 - clip.w;
#endif
  return clip;
}
)";

constexpr const char* kFragmentPrelude = R"(
out vec4 COLOR;
)";

// The caller owns the returned shader. On failure it is deleted before the throw, and the log is
// cut to fit 2048 bytes with its terminator.
GLuint Compile(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader compilation failed: ") + log);
  }
  return shader;
}

bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D; }

int ComponentsOf(GLenum type) {
  switch (type) {
    case GL_FLOAT_VEC2:
      return 2;
    case GL_FLOAT_VEC3:
      return 3;
    case GL_FLOAT_VEC4:
      return 4;
    default:
      return 1;
  }
}

// Linear filtering adds 1 and clamping adds 2, giving 0 to 3; linear with clamp is 3. The array
// handed to Use must hold its sampler objects in this order.
int SamplerIndex(const SamplerState& state) {
  return (state.filter == TextureFilter::kLinear ? 1 : 0) +
         (state.address == TextureAddress::kClamp ? 2 : 0);
}

}  // namespace

std::string ShaderPrelude(GLenum stage, bool clipDepthZeroToOne, bool screenVertices) {
  std::string prelude = kShaderVersionLines;
  // Both stages know: a pixel shader drawn over screen vertices has only the
  // outputs of the device's screen vertex shader to read.
  if (screenVertices) prelude += "#define PELMORA_SCREEN_VERTICES 1\n";
  // The defines go in ahead of the prelude text, whose conditionals test them.
  if (stage == GL_VERTEX_SHADER) {
    prelude += "#define VERTEX_SHADER 1\n";
    if (!clipDepthZeroToOne) prelude += "#define PELMORA_CLIP_DEPTH_MINUS_ONE 1\n";
    prelude += kVertexPrelude;
  } else {
    prelude += "#define PIXEL_SHADER 1\n";
    prelude += kFragmentPrelude;
  }
  return prelude;
}

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the vertex shader has to be released
    // here.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader link failed: ") + log);
  }
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i writes to the current program, so this must precede the loop.
  glUseProgram(program_);
  for (GLint i = 0; i < count; ++i) {
    char name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_[name] = {location, type};
    if (IsSampler(type)) {
      const int unit = static_cast<int>(units_.size());
      samplerUnits_[name] = unit;
      units_.emplace_back();
      glUniform1i(location, unit);
    }
  }
  // Stays -1 when the linked shaders do not use the flip, and Use then skips it.
  flipLocation_ = glGetUniformLocation(program_, "pelmora_TargetFlipY");
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

// Null also covers a uniform the GLSL compiler dropped as unused; the setters ignore such names,
// so callers may set values a shader does not read.
const GlProgram::Uniform* GlProgram::Find(std::string_view name) const {
  const auto found = uniforms_.find(name);
  return found == uniforms_.end() ? nullptr : &found->second;
}

// The type declared in the shader, not count, picks the GL call; missing values are zero and
// surplus ones dropped. Two values sent to a vec4 arrive as (x, y, 0, 0).
void GlProgram::SetFloats(std::string_view name, const float* values, int count) {
  const Uniform* uniform = Find(name);
  if (uniform == nullptr) return;
  float padded[4] = {};
  for (int i = 0; i < count && i < 4; ++i) padded[i] = values[i];
  glUseProgram(program_);
  switch (ComponentsOf(uniform->type)) {
    case 1:
      glUniform1fv(uniform->location, 1, padded);
      break;
    case 2:
      glUniform2fv(uniform->location, 1, padded);
      break;
    case 3:
      glUniform3fv(uniform->location, 1, padded);
      break;
    default:
      glUniform4fv(uniform->location, 1, padded);
      break;
  }
}

void GlProgram::SetMatrix(std::string_view name, const Matrix& matrix) {
  const Uniform* uniform = Find(name);
  if (uniform == nullptr || uniform->type != GL_FLOAT_MAT4) return;
  glUseProgram(program_);
  // Transposed on upload, so that a row vector times the matrix reads `v * M` in GLSL.
  glUniformMatrix4fv(uniform->location, 1, GL_TRUE, &matrix.m[0][0]);
}

void GlProgram::SetSampler(std::string_view name, const Texture* texture,
                           const SamplerState& state) {
  const auto found = samplerUnits_.find(name);
  if (found == samplerUnits_.end()) return;
  // Keeps the GL name, not the object, so the texture must still exist when Use binds it.
  units_[static_cast<size_t>(found->second)] = {GlTextureName(texture), SamplerIndex(state)};
}

void GlProgram::SetTexture(std::string_view samplerName, std::string_view flagName,
                           GLuint texture) {
  const auto found = samplerUnits_.find(samplerName);
  if (found != samplerUnits_.end()) units_[static_cast<size_t>(found->second)] = {texture, -1};
  if (const Uniform* flag = Find(flagName)) {
    glUseProgram(program_);
    glUniform1i(flag->location, texture != 0 ? 1 : 0);
  }
}

void GlProgram::SetVec2(std::string_view name, float x, float y) {
  const float values[2] = {x, y};
  SetFloats(name, values, 2);
}

void GlProgram::Use(bool flipY, const GLuint samplerObjects[4]) const {
  glUseProgram(program_);
  if (flipLocation_ >= 0) glUniform1f(flipLocation_, flipY ? -1.0f : 1.0f);
  for (size_t unit = 0; unit < units_.size(); ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, units_[unit].texture);
    const int index = units_[unit].samplerIndex;
    // Sampler 0 clears whatever an earlier program left on the unit; a bound sampler object would
    // override the texture's own parameters.
    glBindSampler(static_cast<GLuint>(unit), index < 0 ? 0 : samplerObjects[index]);
  }
  // Later glBindTexture calls that choose no unit, like those of the text font, then act on unit
  // 0.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace pelmora::platform
