/*
 * Builds, places and draws rectangles given directly in back-buffer pixels. The other functions
 * rely on the fan order set here: corner 0 is the top-left and corner 2 the bottom-right.
 */
#include "render/screen_quad.h"

#include "core/d3dx_math.h"
#include "core/graphics_device.h"
#include "core/services.h"

namespace pelmora {

void BuildScreenQuad(ScreenQuad& quad, int alpha, float left, float top, float right, float bottom,
                     float uLeft, float vTop, float uRight, float vBottom) {
  // White with the given alpha in the top byte: 208 gives 0xD0FFFFFF. Alpha has to lie in 0-255,
  // as higher bits are shifted out.
  const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
  constexpr float kPerUnit = 1.0f / 64.0f;
  const float us[4] = {uLeft, uRight, uRight, uLeft};
  const float vs[4] = {vTop, vTop, vBottom, vBottom};
  for (int i = 0; i < 4; ++i) {
    // x and y are placeholders until SetScreenQuadRect below fills them. A coordinate of 64
    // becomes 1.0, the far edge of the texture.
    quad.corner[i] = {0.0f, 0.0f, 0.0f, 1.0f, colour, us[i] * kPerUnit, vs[i] * kPerUnit};
  }
  SetScreenQuadRect(quad, left, top, right, bottom);
}

void SetScreenQuadRect(ScreenQuad& quad, float left, float top, float right, float bottom) {
  const float xs[4] = {left, right, right, left};
  const float ys[4] = {top, top, bottom, bottom};
  for (int i = 0; i < 4; ++i) {
    quad.corner[i].x = xs[i];
    quad.corner[i].y = ys[i];
  }
}

void MoveScreenQuad(ScreenQuad& quad, float dx, float dy, float dz) {
  const Matrix offset = MatrixTranslation(dx, dy, dz);
  for (ScreenVertex& v : quad.corner) {
    // The product of two translations adds their offsets, which end up in row 3 of the matrix.
    const Matrix moved = MatrixMultiply(MatrixTranslation(v.x, v.y, v.z), offset);
    v.x = moved.m[3][0];
    v.y = moved.m[3][1];
    v.z = moved.m[3][2];
  }
}

void KeepScreenQuadInside(ScreenQuad& quad, int left, int top, int right, int bottom) {
  const float l = static_cast<float>(left);
  const float t = static_cast<float>(top);
  const float r = static_cast<float>(right);
  const float b = static_cast<float>(bottom);
  // Each test reads the corner as the earlier moves left it. With a right bound of 640, a quad
  // from 620 to 652 moves by -12 and ends at 608 to 640. A quad wider than the bounds ends up
  // aligned to the right and sticks out on the left, because the right side is tested later; top
  // and bottom work the same way.
  if (l > quad.corner[0].x) MoveScreenQuad(quad, l - quad.corner[0].x, 0, 0);
  if (t > quad.corner[0].y) MoveScreenQuad(quad, 0, t - quad.corner[0].y, 0);
  if (quad.corner[2].x > r) MoveScreenQuad(quad, -(quad.corner[2].x - r), 0, 0);
  if (quad.corner[2].y > b) MoveScreenQuad(quad, 0, -(quad.corner[2].y - b), 0);
}

void DrawScreenQuad(const ScreenQuad& quad, const platform::Texture* texture) {
  platform::GraphicsDevice& device = platform::Device();
  device.SetTexture(0, texture);
  // The 2 counts triangles, not vertices: the fan makes them from the four corners.
  device.DrawPrimitiveUp(platform::PrimitiveType::kTriangleFan, 2, quad.corner,
                         sizeof(ScreenVertex));
}

void DrawPlainQuad(float left, float top, float right, float bottom, uint32_t argb) {
  ScreenQuad quad;
  BuildScreenQuad(quad, 255, left, top, right, bottom, 0, 0, 0, 0);
  for (ScreenVertex& corner : quad.corner) corner.diffuse = argb;
  DrawScreenQuad(quad, nullptr);
}

}  // namespace pelmora
