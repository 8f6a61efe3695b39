/*
 * Turns a grid of corner heights and tile codes into ground that can be drawn and measured.
 * BuildTerrain clears the old ground, has BuildTerrainCells compute the vertices and fill the
 * planes in one pass, then copies the vertices into a new mesh. Only the mesh has x and z
 * stretched by the cell size; the planes stay in grid units.
 */
#include "field/terrain_build.h"

#include <cstring>

#include "core/d3dx_math.h"
#include "core/services.h"

namespace pelmora {

namespace {

constexpr float kTileSpan = 0.125f;  // the atlas holds 8 x 8 tiles

Vector3 Negated(const Vector3& v) { return {-v.x, -v.y, -v.z}; }

}  // namespace

// The caller keeps columns and rows within 16 and fills both lists, as LoadMap does. Neighbouring
// cells share no vertices, since their normals and tile coordinates can differ at the same point.
std::vector<TerrainVertex> BuildTerrainCells(const TerrainGrid& grid,
                                             CellPlanes (&planes)[kMaxGridCells][kMaxGridCells]) {
  std::vector<TerrainVertex> vertices;
  vertices.reserve(static_cast<size_t>(grid.columns * grid.rows * 4));
  for (int z = 0; z < grid.rows; ++z) {
    for (int x = 0; x < grid.columns; ++x) {
      const float fx = static_cast<float>(x);
      const float fz = static_cast<float>(z);
      const float h00 = grid.Height(x, z);
      const float h01 = grid.Height(x, z + 1);
      const float h11 = grid.Height(x + 1, z + 1);
      const float h10 = grid.Height(x + 1, z);
      const Vector3 p0{fx, h00, fz};
      const Vector3 p1{fx, h01, fz + 1};
      const Vector3 p2{fx + 1, h11, fz + 1};
      const Vector3 p3{fx + 1, h10, fz};
      // The plane normals point down; the height query is written for that.
      const Vector3 nA = Vec3Normalize({h11 - h01, -1.0f, h01 - h00});
      const Vector3 nB = Vec3Normalize({h10 - h00, -1.0f, h11 - h10});
      // p0 and p2 lie on the diagonal both triangles share, so they take this blend; p1 and p3
      // keep their own triangle's normal.
      const Vector3 nS = Vec3Normalize(Vec3Add(nA, nB));

      const int tile = grid.tiles[static_cast<size_t>(z * grid.columns + x)];
      // Code 23 gives tu 0.25 and tv 0.375.
      const float tu = static_cast<float>(tile / 10) * kTileSpan;
      const float tv = static_cast<float>(tile % 10) * kTileSpan;
      // The mesh normals face up, so the light of the day reaches the ground.
      vertices.push_back({p0, Negated(nS), tu, tv});
      vertices.push_back({p1, Negated(nA), tu, tv + kTileSpan});
      vertices.push_back({p2, Negated(nS), tu + kTileSpan, tv + kTileSpan});
      vertices.push_back({p3, Negated(nB), tu + kTileSpan, tv});

      // p0 is a corner of both triangles, so it fixes both planes.
      planes[z][x] = {nA, p0, nB, p0};
    }
  }
  return vertices;
}

bool BuildTerrain(const TerrainGrid& grid, MapTerrain& terrain) {
  ClearTerrain(terrain);
  terrain.columns = grid.columns;
  terrain.rows = grid.rows;
  terrain.cellSize = grid.cellSize;
  const std::vector<TerrainVertex> vertices = BuildTerrainCells(grid, terrain.cellPlanes);

  const size_t cells = vertices.size() / 4;
  terrain.mesh = platform::Device().CreateMesh(platform::kFvfModelVertex, sizeof(TerrainVertex),
                                               vertices.size(), cells * 2);
  // On failure the planes and grid sizes are already filled, while model.mesh is still null.
  if (!terrain.mesh) return false;
  const auto cellSize = static_cast<float>(grid.cellSize);
  std::byte* out = terrain.mesh->Vertices();
  for (TerrainVertex vertex : vertices) {
    vertex.position.x *= cellSize;
    vertex.position.z *= cellSize;
    std::memcpy(out, &vertex, sizeof vertex);
    out += sizeof vertex;
  }
  uint16_t* indices = terrain.mesh->Indices();
  for (size_t cell = 0; cell < cells; ++cell) {
    // At most 16 x 16 cells, so every vertex number fits in 16 bits.
    const auto v0 = static_cast<uint16_t>(cell * 4);
    // Cell 1 gives 4, 5, 6 and 4, 6, 7.
    const uint16_t triangles[6] = {
        v0, static_cast<uint16_t>(v0 + 1), static_cast<uint16_t>(v0 + 2),
        v0, static_cast<uint16_t>(v0 + 2), static_cast<uint16_t>(v0 + 3)};
    std::memcpy(indices + cell * 6, triangles, sizeof triangles);
  }
  terrain.mesh->Touch();
  terrain.model.mesh = terrain.mesh.get();
  return true;
}

// Leaves the texture alone: LoadMap sets it before BuildTerrain, which comes through here.
void ClearTerrain(MapTerrain& terrain) {
  for (auto& row : terrain.cellPlanes) {
    for (CellPlanes& planes : row) planes = CellPlanes{};
  }
  terrain.columns = terrain.rows = terrain.cellSize = 0;
  terrain.model.mesh = nullptr;
  terrain.mesh.reset();
}

}  // namespace pelmora
