#pragma once
// Height of the terrain surface at world (x, z), on the two triangles of each cell
// (diagonal from corner (x, z) to (x + 1, z + 1)), as the field meshes it.
#include <algorithm>
#include <cmath>

#include "source_reader.h"

namespace content_test {

inline double GroundHeight(const Terrain& terrain, double worldX, double worldZ) {
  const double gx = std::clamp(worldX / terrain.cellSize, 0.0, terrain.columns - 1e-9);
  const double gz = std::clamp(worldZ / terrain.cellSize, 0.0, terrain.rows - 1e-9);
  const int x = static_cast<int>(gx);
  const int z = static_cast<int>(gz);
  const double fx = gx - x;
  const double fz = gz - z;
  const double h00 = terrain.Height(x, z);
  const double h10 = terrain.Height(x + 1, z);
  const double h01 = terrain.Height(x, z + 1);
  const double h11 = terrain.Height(x + 1, z + 1);
  if (fz >= fx) return h00 + fz * (h01 - h00) + fx * (h11 - h01);
  return h00 + fx * (h10 - h00) + fz * (h11 - h10);
}

}  // namespace content_test
