#pragma once

#include <array>

#include "core/math_types.h"
#include "render/world_objects.h"

namespace pelmora {

// A point of the ground plane: world x and z.
struct PointXZ {
  float x = 0, z = 0;
};

// 1 inside, -1 on an edge or corner, 0 outside; either winding.
int PointInTriangle(const std::array<PointXZ, 3>& triangle, const PointXZ& point);

// Sets position.y to the ground under (x, z). The first cell triangle that holds
// the point wins; where none does, or its plane is upright, y stays as it is.
void GroundHeight(Vector3& position);

// Separating-axis test of two boxes; boxes that only touch overlap.
bool BoxesOverlap(const CollisionBox& a, const CollisionBox& b);

// Whether the straight line from `from` to `to` passes through the box (which
// keeps the world's axes); touching counts.
bool SegmentCrossesBox(const Vector3& from, const Vector3& to, const CollisionBox& box);

}  // namespace pelmora
