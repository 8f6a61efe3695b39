#pragma once

#include <cstdint>
#include <vector>

#include "core/math_types.h"
#include "field/field_records.h"

namespace pelmora {

// Position, normal and tile coordinates of one terrain corner (vertex format 0x112).
struct TerrainVertex {
  Vector3 position;
  Vector3 normal;
  float u = 0, v = 0;
};
static_assert(sizeof(TerrainVertex) == 32);

// The heights and tile codes of one map as its files give them.
struct TerrainGrid {
  int columns = 0;
  int rows = 0;
  int cellSize = 0;
  std::vector<float> heights;  // (rows + 1) x (columns + 1), row by row
  std::vector<int> tiles;      // rows x columns, row by row; code t is atlas tile (t / 10, t % 10)

  float Height(int x, int z) const {
    return heights[static_cast<size_t>(z) * static_cast<size_t>(columns + 1) +
                   static_cast<size_t>(x)];
  }
};

// Four vertices per cell, cells row by row, in grid units with the cell normals
// of the ground planes; also fills the planes of every cell of the grid.
std::vector<TerrainVertex> BuildTerrainCells(const TerrainGrid& grid,
                                             CellPlanes (&planes)[kMaxGridCells][kMaxGridCells]);

// Builds the terrain's planes and its one mesh (x and z scaled by the cell size,
// two triangles per cell). False when the mesh cannot be created.
bool BuildTerrain(const TerrainGrid& grid, MapTerrain& terrain);

// The terrain back to its start values: no grid, no mesh, upright planes.
void ClearTerrain(MapTerrain& terrain);

}  // namespace pelmora
