#include "field/field_geometry.h"

#include <gtest/gtest.h>

#include "field/field_scene.h"
#include "field/terrain_build.h"

namespace pelmora {
namespace {

TEST(PointInTriangle, InsideOnTheBoundaryAndOutsideInEitherWinding) {
  const std::array<PointXZ, 3> clockwise{{{0, 0}, {0, 4}, {4, 4}}};
  const std::array<PointXZ, 3> counter{{{0, 0}, {4, 4}, {0, 4}}};
  struct Case {
    PointXZ point;
    int expected;
  };
  const Case cases[] = {
      {{1, 3}, 1},  {{0, 2}, -1},  // on an edge
      {{2, 2}, -1},                // on the diagonal edge
      {{4, 4}, -1},                // a corner
      {{3, 1}, 0},  {{-1, 2}, 0}, {{2, 5}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInTriangle(clockwise, c.point), c.expected) << c.point.x << ", " << c.point.z;
    EXPECT_EQ(PointInTriangle(counter, c.point), c.expected) << c.point.x << ", " << c.point.z;
  }
}

class GroundHeightTest : public ::testing::Test {
 protected:
  // One 2 x 2 cell map: cell (0, 0) rises along x, cell (1, 0) along z.
  void SetUp() override {
    ResetField();
    const TerrainGrid grid{2, 1, 4, {0, 1, 1, 0, 1, 3}, {0, 0}};
    BuildTerrainCells(grid, g_mapTerrain.cellPlanes);
  }
  void TearDown() override { ResetField(); }

  static float HeightAt(float x, float z, float start = -7) {
    Vector3 p{x, start, z};
    GroundHeight(p);
    return p.y;
  }
};

TEST_F(GroundHeightTest, FollowsTheCellTriangles) {
  EXPECT_FLOAT_EQ(HeightAt(0, 0), 0);
  EXPECT_FLOAT_EQ(HeightAt(2, 1), 0.5f);   // triangle B of cell (0, 0)
  EXPECT_FLOAT_EQ(HeightAt(1, 3), 0.25f);  // triangle A of cell (0, 0)
  // Cell (1, 0): h(1,0) = 1, h(2,0) = 1, h(1,1) = 1, h(2,1) = 3.
  EXPECT_FLOAT_EQ(HeightAt(6, 1), 1.5f);  // triangle B: rises with z from x = 4 to 8
}

TEST_F(GroundHeightTest, APointOnTheDiagonalTakesTriangleA) {
  // Both planes of a cell give the same height on its diagonal; lift triangle B's
  // plane to see which one is used.
  g_mapTerrain.cellPlanes[0][1].pointB.y = 100;
  EXPECT_FLOAT_EQ(HeightAt(6, 2), 2.0f);
  EXPECT_FLOAT_EQ(HeightAt(7, 1), 100.5f);  // off the diagonal, triangle B
}

TEST_F(GroundHeightTest, LeavesTheHeightWhereThereIsNoGround) {
  struct Case {
    const char* what;
    float x, z;
  };
  const Case cases[] = {
      {"west of the area", -0.5f, 3},
      {"beyond the 64 x 64 area", 65, 10},
      {"over a cell outside the loaded grid (zero plane normal)", 20, 20},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HeightAt(c.x, c.z, 42), 42) << c.what;
}

TEST(BoxesOverlap, TouchingOverlapsAndApartDoesNot) {
  struct Case {
    const char* what;
    Vector3 centreB;
    bool overlap;
  };
  const Case cases[] = {
      {"same centre", {0, 0, 0}, true},
      {"faces touching along x", {3, 0, 0}, true},
      {"farther apart along x than the half sizes", {3.001f, 0, 0}, false},
      {"faces touching along y", {0, 5, 0}, true},
      {"apart along z", {0, 0, 3.5f}, false},
      {"corners touching", {3, 5, 3}, true},
      {"apart diagonally", {3.1f, 5.1f, 3.1f}, false},
  };
  CollisionBox a = MakeBox(1, 2, 1);
  CollisionBox b = MakeBox(2, 3, 2);
  for (const Case& c : cases) {
    b.centre = c.centreB;
    EXPECT_EQ(BoxesOverlap(a, b), c.overlap) << c.what;
    EXPECT_EQ(BoxesOverlap(b, a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(SegmentCrossesBox, ThroughTouchingShortOfAndPastTheBox) {
  struct Case {
    const char* what;
    Vector3 from, to;
    bool crosses;
  };
  // The box spans -1..1 in x, 0..4 in y, -2..2 in z.
  const Case cases[] = {
      {"straight through", {-5, 2, 0}, {5, 2, 0}, true},
      {"slanting down through the top face", {0, 10, -6}, {0, 0, 4}, true},
      {"ending inside", {0, 10, 0}, {0, 1, 0}, true},
      {"wholly inside", {0, 1, 0}, {0.5f, 2, 0.5f}, true},
      {"grazing an edge", {-5, 4, 2}, {5, 4, 2}, true},
      {"stopping short", {-5, 2, 0}, {-1.01f, 2, 0}, false},
      {"passing above", {-5, 4.1f, 0}, {5, 4.1f, 0}, false},
      {"parallel to a face outside it", {1.5f, -5, 0}, {1.5f, 5, 0}, false},
      {"slanting past a corner", {-3, 2, -3}, {3, 2, -1.6f}, false},
      {"a single point outside", {2, 2, 0}, {2, 2, 0}, false},
  };
  CollisionBox box = MakeBox(1, 2, 2);
  box.centre = {0, 2, 0};
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentCrossesBox(c.from, c.to, box), c.crosses) << c.what;
    EXPECT_EQ(SegmentCrossesBox(c.to, c.from, box), c.crosses) << c.what << " (reversed)";
  }
}

}  // namespace
}  // namespace pelmora
