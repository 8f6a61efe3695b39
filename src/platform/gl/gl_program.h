#pragma once

#include <epoxy/gl.h>

#include "core/math_types.h"

namespace pelmora::platform {

// A linked vertex + fragment shader pair; uniforms are addressed by name.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  GLint Location(const char* name) const;
  void SetVec2(const char* name, float x, float y) const;
  // World × View × Projection in the row-vector convention.
  void SetMatrix(const char* name, const Matrix& world, const Matrix& view,
                 const Matrix& projection) const;
  // Binds texture unit 0; the flag uniform tells the shader whether a texture is there.
  void SetTexture(const char* samplerName, const char* flagName, GLuint texture) const;

 private:
  GLuint program_ = 0;
};

}  // namespace pelmora::platform
