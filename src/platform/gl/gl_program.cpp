#include "platform/gl/gl_program.h"

#include <stdexcept>
#include <string>

#include "core/d3dx_math.h"

namespace pelmora::platform {

namespace {

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader compilation failed: ") + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader link failed: ") + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

void GlProgram::Use() const { glUseProgram(program_); }

GLint GlProgram::Location(const char* name) const { return glGetUniformLocation(program_, name); }

void GlProgram::SetVec2(const char* name, float x, float y) const {
  glUniform2f(Location(name), x, y);
}

void GlProgram::SetMatrix(const char* name, const Matrix& world, const Matrix& view,
                          const Matrix& projection) const {
  const Matrix wvp = MatrixMultiply(MatrixMultiply(world, view), projection);
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, &wvp.m[0][0]);
}

void GlProgram::SetTexture(const char* samplerName, const char* flagName, GLuint texture) const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(Location(samplerName), 0);
  glUniform1i(Location(flagName), texture != 0 ? 1 : 0);
}

}  // namespace pelmora::platform
