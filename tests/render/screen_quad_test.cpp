/*
 * Checks how a screen quad is built from a rectangle, an alpha and a texture region, how it is
 * shifted, and how it is pushed back inside a bounding rectangle. Corner 0 is the top left and
 * corner 2 the bottom right, so tests that look at those two pin down the whole rectangle.
 */
#include "render/screen_quad.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pelmora {
namespace {

// Fixes the texture region at 0, 0, 64, 64, which in 64ths makes u and v run from 0 to 1, so
// callers vary just the position and alpha.
ScreenQuad Quad(float left, float top, float right, float bottom, int alpha = 255) {
  ScreenQuad quad;
  BuildScreenQuad(quad, alpha, left, top, right, bottom, 0, 0, 64, 64);
  return quad;
}

TEST(ScreenQuadTest, ColourIsWhiteTintedByAlpha) {
  const struct {
    int alpha;
    // Alpha fills the top byte over a white RGB: 127 is 0x7F, giving 0x7FFFFFFF.
    uint32_t colour;
  } cases[] = {{255, 0xFFFFFFFF}, {127, 0x7FFFFFFF}, {0, 0x00FFFFFF}};
  for (const auto& c : cases) {
    const ScreenQuad quad = Quad(0, 0, 10, 10, c.alpha);
    for (const ScreenVertex& v : quad.corner) EXPECT_EQ(v.diffuse, c.colour) << c.alpha;
  }
}

TEST(ScreenQuadTest, CornersRunInFanOrderWithTextureCoordinatesIn64ths) {
  ScreenQuad quad;
  // The top texture edge (32/64 = 0.5) lies beyond the bottom one (16/64 = 0.25), so sorting or
  // swapping the edges would fail here.
  BuildScreenQuad(quad, 255, 10, 20, 30, 40, 0, 32, 64, 16);
  const float expected[4][4] = {
      {10, 20, 0, 0.5f}, {30, 20, 1, 0.5f}, {30, 40, 1, 0.25f}, {10, 40, 0, 0.25f}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(quad.corner[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(quad.corner[i].y, expected[i][1]);
    EXPECT_FLOAT_EQ(quad.corner[i].u, expected[i][2]);
    EXPECT_FLOAT_EQ(quad.corner[i].v, expected[i][3]);
    EXPECT_FLOAT_EQ(quad.corner[i].z, 0.0f);
    EXPECT_FLOAT_EQ(quad.corner[i].rhw, 1.0f);
  }
}

TEST(ScreenQuadTest, MovingByNothingLeavesEveryBitUnchanged) {
  ScreenQuad quad = Quad(12.25f, -3.5f, 100.75f, 64.125f);
  const ScreenQuad before = quad;
  MoveScreenQuad(quad, 0, 0, 0);
  // Compares raw bytes because EXPECT_FLOAT_EQ would let small rounding differences through.
  EXPECT_EQ(std::memcmp(&quad, &before, sizeof quad), 0);
}

TEST(ScreenQuadTest, MoveShiftsPositionsOnly) {
  ScreenQuad quad = Quad(0, 0, 64, 64);
  MoveScreenQuad(quad, 5, -7, 0.5f);
  EXPECT_FLOAT_EQ(quad.corner[2].x, 69);
  EXPECT_FLOAT_EQ(quad.corner[2].y, 57);
  EXPECT_FLOAT_EQ(quad.corner[2].z, 0.5f);
  EXPECT_FLOAT_EQ(quad.corner[2].u, 1);
  EXPECT_EQ(quad.corner[2].diffuse, 0xFFFFFFFFu);
}

TEST(ScreenQuadTest, KeepInsideMovesTheQuadBackOntoTheScreen) {
  struct Case {
    const char* name;
    float left, top, right, bottom;
    float expectedLeft, expectedTop, expectedRight, expectedBottom;
  };
  // When the quad does not fit, the right and bottom edges win: -50 to 1100 is 1150 wide, so the
  // left edge becomes 1024 - 1150 = -126.
  const Case cases[] = {
      {"cursor past the top right", 1000, -30, 1064, 34, 960, 0, 1024, 64},
      {"already inside", 100, 100, 164, 164, 100, 100, 164, 164},
      {"past the bottom left", -10, 750, 54, 814, 0, 704, 64, 768},
      {"wider than the screen", -50, 10, 1100, 74, -126, 10, 1024, 74},
      {"taller than the screen", 10, 0, 74, 900, 10, -132, 74, 768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenQuad quad = Quad(c.left, c.top, c.right, c.bottom);
    KeepScreenQuadInside(quad, 0, 0, 1024, 768);
    EXPECT_FLOAT_EQ(quad.corner[0].x, c.expectedLeft);
    EXPECT_FLOAT_EQ(quad.corner[0].y, c.expectedTop);
    EXPECT_FLOAT_EQ(quad.corner[2].x, c.expectedRight);
    EXPECT_FLOAT_EQ(quad.corner[2].y, c.expectedBottom);
  }
}

}  // namespace
}  // namespace pelmora
