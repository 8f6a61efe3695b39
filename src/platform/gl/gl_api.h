#pragma once

// The OpenGL entry points the device draws with: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser. The few
// places where the two differ are answered here, so the device has one body.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// 16-bit normalised formats come to WebGL 2 only with EXT_texture_norm16;
// where it is missing, creating such a target fails and the game falls back.
#ifndef GL_RG16
#define GL_RG16 0x822C
#endif
#ifndef GL_RGBA16
#define GL_RGBA16 0x805B
#endif
#else
#include <epoxy/gl.h>
#endif

namespace pelmora::platform {

// The first lines of every shader: the language version and, for GLSL ES, the
// precisions the desktop language leaves implicit. Vertex and fragment stages
// share uniforms, so both take high precision.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersionLines =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderVersionLines = "#version 330 core\n";
#endif

// Sets Direct3D's clip depth range of 0 to 1 where the context can; false where
// shaders must map the depth themselves.
inline bool UseClipDepthZeroToOne() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  if (!epoxy_has_gl_extension("GL_ARB_clip_control") && epoxy_gl_version() < 45) return false;
  glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
  return true;
#endif
}

inline void ClearDepthTo(float depth) {
#ifdef __EMSCRIPTEN__
  glClearDepthf(depth);
#else
  glClearDepth(depth);
#endif
}

}  // namespace pelmora::platform
