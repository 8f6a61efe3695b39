#pragma once

#include <cstdint>

namespace pelmora {

namespace platform {
class Texture;
}

// A pre-transformed vertex in back-buffer pixels (vertex format 0x144).
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t diffuse;  // ARGB
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

// Four corners in fan order: top-left, top-right, bottom-right, bottom-left.
struct ScreenQuad {
  ScreenVertex corner[4];
};

// Texture coordinates are given in 64ths of the texture.
void BuildScreenQuad(ScreenQuad& quad, int alpha, float left, float top, float right, float bottom,
                     float uLeft, float vTop, float uRight, float vBottom);
// Moves the corners onto the rectangle; depth, colour and texture stay.
void SetScreenQuadRect(ScreenQuad& quad, float left, float top, float right, float bottom);
void MoveScreenQuad(ScreenQuad& quad, float dx, float dy, float dz);
void KeepScreenQuadInside(ScreenQuad& quad, int left, int top, int right, int bottom);
void DrawScreenQuad(const ScreenQuad& quad, const platform::Texture* texture);
// A rectangle of one colour (its alpha blends it), with no picture.
void DrawPlainQuad(float left, float top, float right, float bottom, uint32_t argb);

}  // namespace pelmora
