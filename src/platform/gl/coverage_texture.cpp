/*
 * Allocates and fills glyph coverage textures in the layout that the build's GL can sample as
 * white with alpha. Both functions act on whatever is bound to GL_TEXTURE_2D, and storage must be
 * defined before coverage is uploaded, since an upload only replaces a rectangle of it.
 */
#include "platform/gl/coverage_texture.h"

#include <vector>

#include "platform/gl/gl_api.h"

namespace pelmora::platform {

// Desktop GL keeps one byte a texel and swizzles it to white plus alpha. WebGL
// has no swizzle, so there each texel is stored as a luminance-alpha pair.
#ifdef __EMSCRIPTEN__

namespace {

std::vector<uint8_t> WhiteWithAlpha(const uint8_t* coverage, size_t texels) {
  // Every byte starts at 255, so only the alpha bytes need writing: coverage 10, 20 becomes 255,
  // 10, 255, 20.
  std::vector<uint8_t> pairs(texels * 2, 255);
  for (size_t i = 0; i < texels; ++i) pairs[i * 2 + 1] = coverage[i];
  return pairs;
}

}  // namespace

void DefineCoverageTexture(int size) {
  const std::vector<uint8_t> empty(static_cast<size_t>(size) * size, 0);
  const std::vector<uint8_t> pairs = WhiteWithAlpha(empty.data(), empty.size());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, size, size, 0, GL_LUMINANCE_ALPHA,
               GL_UNSIGNED_BYTE, pairs.data());
}

void UploadCoverage(int x, int y, int width, int height, const uint8_t* coverage) {
  const std::vector<uint8_t> pairs =
      WhiteWithAlpha(coverage, static_cast<size_t>(width) * static_cast<size_t>(height));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                  pairs.data());
}

#else

void DefineCoverageTexture(int size) {
  // Explicit zeros, because a null pointer would leave the texels undefined.
  const std::vector<uint8_t> empty(static_cast<size_t>(size) * size, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

void UploadCoverage(int x, int y, int width, int height, const uint8_t* coverage) {
  // Rows are packed; under GL's default alignment of 4, a row 5 texels wide would be read as 8
  // bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

#endif

}  // namespace pelmora::platform
