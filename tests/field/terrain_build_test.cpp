/*
 * Checks the ground mesh and the per-cell planes that BuildTerrain makes from a grid of corner
 * heights and tile codes. Each test builds a small grid into the fixture's terrain, then compares
 * vertices, indices or planes with values worked out by hand. The mesh is scaled by the cell size,
 * while the planes stay in grid units.
 */
#include "field/terrain_build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/game_fixture.h"

namespace pelmora {
namespace {

// Expects (columns + 1) x (rows + 1) heights, row by row with x running fastest, and columns x
// rows tile codes.
TerrainGrid Grid(int columns, int rows, int cellSize, std::vector<float> heights,
                 std::vector<int> tiles) {
  return {columns, rows, cellSize, std::move(heights), std::move(tiles)};
}

// Vertices() is addressed in bytes, so the index is scaled by the vertex size and the vertex
// copied out.
TerrainVertex MeshVertex(const platform::Mesh& mesh, size_t index) {
  TerrainVertex vertex;
  std::memcpy(&vertex, mesh.Vertices() + index * sizeof vertex, sizeof vertex);
  return vertex;
}

void ExpectVector(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-6) << what;
}

class TerrainBuildTest : public testing::GameFixture {
 protected:
  // The terrain is cleared first, while the base fixture is still up.
  void TearDown() override {
    ClearTerrain(terrain_);
    GameFixture::TearDown();
  }
  MapTerrain terrain_;
};

TEST_F(TerrainBuildTest, OneCellMakesFourVerticesAndTwoFacesAroundItsDiagonal) {
  ASSERT_TRUE(BuildTerrain(Grid(1, 1, 1, {0, 0, 0, 0}, {0}), terrain_));
  ASSERT_TRUE(terrain_.mesh);
  EXPECT_EQ(terrain_.model.mesh, terrain_.mesh.get());
  EXPECT_EQ(terrain_.mesh->VertexCount(), 4u);
  ASSERT_EQ(terrain_.mesh->FaceCount(), 2u);
  const uint16_t* indices = terrain_.mesh->Indices();
  // The faces share the edge from vertex 0 to vertex 2, so the cell is split from its low x, low z
  // corner to the opposite one.
  EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

// The tens digit of a code picks the column and the units digit the row, each an eighth of the
// atlas: 75 gives u = 7 / 8 and v = 5 / 8.
TEST_F(TerrainBuildTest, TileCodesPickTheirCellOfTheAtlas) {
  struct Case {
    int tile;
    float u0, v0;
  };
  for (const Case c : {Case{0, 0.0f, 0.0f}, Case{75, 0.875f, 0.625f}, Case{13, 0.125f, 0.375f}}) {
    ASSERT_TRUE(BuildTerrain(Grid(1, 1, 1, {0, 0, 0, 0}, {c.tile}), terrain_));
    // Corner order is P0 to P3 round the cell: v grows with z from P0 to P1, then u grows with x
    // from P1 to P2.
    const float u[4] = {c.u0, c.u0, c.u0 + 0.125f, c.u0 + 0.125f};
    const float v[4] = {c.v0, c.v0 + 0.125f, c.v0 + 0.125f, c.v0};
    for (size_t i = 0; i < 4; ++i) {
      const TerrainVertex vertex = MeshVertex(*terrain_.mesh, i);
      EXPECT_FLOAT_EQ(vertex.u, u[i]) << "tile " << c.tile << " vertex " << i;
      EXPECT_FLOAT_EQ(vertex.v, v[i]) << "tile " << c.tile << " vertex " << i;
    }
  }
}

// The ground planes keep their downward normals for the height query, while the
// mesh that is lit faces up.
TEST_F(TerrainBuildTest, FlatCellPlanesFaceDownAndItsMeshFacesUp) {
  ASSERT_TRUE(BuildTerrain(Grid(1, 1, 4, {2, 2, 2, 2}, {0}), terrain_));
  const CellPlanes& planes = terrain_.cellPlanes[0][0];
  ExpectVector(planes.normalA, {0, -1, 0}, "normal A");
  ExpectVector(planes.normalB, {0, -1, 0}, "normal B");
  for (size_t i = 0; i < 4; ++i)
    ExpectVector(MeshVertex(*terrain_.mesh, i).normal, {0, 1, 0}, "mesh");
  // A cell outside the grid keeps its upright start planes.
  ExpectVector(terrain_.cellPlanes[0][1].normalA, {0, 0, 1}, "outside");
}

TEST_F(TerrainBuildTest, SlopedCellNormalsFollowItsHeights) {
  // h(0,0) = 0, h(1,0) = 1, h(0,1) = 0, h(1,1) = 1: rising along x.
  ASSERT_TRUE(BuildTerrain(Grid(1, 1, 4, {0, 1, 0, 1}, {0}), terrain_));
  // The slope is taken in grid units, a rise of 1 over 1, so the normal leans 45 degrees although
  // the cell is 4 wide.
  const float s = 1.0f / std::sqrt(2.0f);
  const CellPlanes& planes = terrain_.cellPlanes[0][0];
  ExpectVector(planes.normalA, {s, -s, 0}, "normal A");
  ExpectVector(planes.normalB, {s, -s, 0}, "normal B");
  ExpectVector(planes.pointA, {0, 0, 0}, "point A");
  ExpectVector(MeshVertex(*terrain_.mesh, 1).normal, {-s, s, 0}, "V1 takes normal A, upward");
}

TEST_F(TerrainBuildTest, CellSizeScalesXAndZButNotHeightsOrPlanes) {
  // 2 x 1 cells; heights by corner: row z = 0 is 0, 1, 2 and row z = 1 is 3, 4, 5.
  ASSERT_TRUE(BuildTerrain(Grid(2, 1, 4, {0, 1, 2, 3, 4, 5}, {0, 0}), terrain_));
  ASSERT_EQ(terrain_.mesh->VertexCount(), 8u);
  // The second cell (x = 1) is made second: its corners P0..P3.
  ExpectVector(MeshVertex(*terrain_.mesh, 4).position, {4, 1, 0}, "P0");
  // Corner x = 1, z = 1 has height 4, the fifth value, and the cell size multiplies only x and z:
  // {1 * 4, 4, 1 * 4}.
  ExpectVector(MeshVertex(*terrain_.mesh, 5).position, {4, 4, 4}, "P1");
  ExpectVector(MeshVertex(*terrain_.mesh, 6).position, {8, 5, 4}, "P2");
  ExpectVector(MeshVertex(*terrain_.mesh, 7).position, {8, 2, 0}, "P3");
  // Planes are indexed by row, then column. Code that queries them must divide x and z by the cell
  // size first.
  ExpectVector(terrain_.cellPlanes[0][1].pointA, {1, 1, 0}, "plane point in grid units");
  EXPECT_EQ(terrain_.cellSize, 4);
}

}  // namespace
}  // namespace pelmora
