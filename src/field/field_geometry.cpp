/*
 * Answers the field's geometric questions: which ground height lies under a point, whether two
 * turned boxes overlap, and whether a line meets an upright box. The ground query finds the cell
 * triangle around the point by edge signs, then solves that triangle's plane for its height. The
 * box tests look for a separation and report a hit when none is found. The functions keep no
 * state; the ground query reads the cell planes of g_mapTerrain, which must be filled before it is
 * called.
 */
#include "field/field_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/d3dx_math.h"
#include "field/field_records.h"

namespace pelmora {

namespace {

// The ground query always works on cells of 4 world units over the whole plane table.
constexpr float kQueryCellSize = 4.0f;

// Tells on which side of the line from a to b the point lies, by the sign of twice the area of
// triangle a, b, p. For a (0, 0), b (0, 4) and p (1, 2) the sum is -4, so the result is -1.
int EdgeSign(const PointXZ& a, const PointXZ& b, const PointXZ& p) {
  const float side = (b.z - p.z) * a.x + (a.z - b.z) * p.x + (p.z - a.z) * b.x;
  if (side > 0) return 1;
  if (side < 0) return -1;
  return 0;
}

// The height of the plane through `point` (grid units) with `normal` at world (x, z).
bool PlaneHeight(const Vector3& normal, const Vector3& point, Vector3& position) {
  // An upright plane (the start planes of cells outside the map) has no height.
  if (normal.y == 0.0f) return false;
  // The factor 0.25 turns the world distance back into grid units. With normal (-1, 1, 0) through
  // the origin, x = 2 gives -0.5 here and a height of 0.5.
  const float across = normal.x * (position.x - kQueryCellSize * point.x) * 0.25f +
                       normal.z * (position.z - kQueryCellSize * point.z) * 0.25f;
  position.y = point.y - across / normal.y;
  return true;
}

// How far a box reaches from its centre along `axis`. The half axes come in already scaled by the
// half sizes.
float ProjectedRadius(const Vector3& axis, const Vector3 (&halfAxes)[3]) {
  return std::fabs(Vec3Dot(axis, halfAxes[0])) + std::fabs(Vec3Dot(axis, halfAxes[1])) +
         std::fabs(Vec3Dot(axis, halfAxes[2]));
}

}  // namespace

int PointInTriangle(const std::array<PointXZ, 3>& t, const PointXZ& p) {
  const int s0 = EdgeSign(t[0], t[1], p);
  const int s1 = EdgeSign(t[1], t[2], p);
  const int s2 = EdgeSign(t[2], t[0], p);
  if ((s0 == 1 && s1 == 1 && s2 == 1) || (s0 == -1 && s1 == -1 && s2 == -1)) return 1;
  // Tested after the strict case, so it catches points where some sign is zero. A point on an
  // edge's extension outside the triangle has both signs among the other two and falls through to
  // 0.
  if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return -1;
  return 0;
}

// Each cell is split along its diagonal from (x0, z0) to (x1, z1). For (5, 2) the cell is row 0,
// column 1, and the point lies 1 along x and 2 along z, so the first triangle and normalA apply.
// Edge hits count too, so a point on a border between cells is not missed; the earlier cell takes
// it.
void GroundHeight(Vector3& position) {
  const PointXZ p{position.x, position.z};
  for (int row = 0; row < kMaxGridCells; ++row) {
    for (int column = 0; column < kMaxGridCells; ++column) {
      const float x0 = kQueryCellSize * static_cast<float>(column);
      const float z0 = kQueryCellSize * static_cast<float>(row);
      const float x1 = x0 + kQueryCellSize;
      const float z1 = z0 + kQueryCellSize;
      const CellPlanes& planes = g_mapTerrain.cellPlanes[row][column];
      if (PointInTriangle({{{x0, z0}, {x0, z1}, {x1, z1}}}, p) != 0) {
        PlaneHeight(planes.normalA, planes.pointA, position);
        return;
      }
      if (PointInTriangle({{{x0, z0}, {x1, z0}, {x1, z1}}}, p) != 0) {
        PlaneHeight(planes.normalB, planes.pointB, position);
        return;
      }
    }
  }
}

// Tries the three face directions of each box and the nine cross products of their axes; one
// separating direction settles it. The axes must be unit length and at right angles, as the half
// sizes serve directly as radii in the face tests.
bool BoxesOverlap(const CollisionBox& a, const CollisionBox& b) {
  const Vector3 aAxes[3] = {a.axisX, a.axisY, a.axisZ};
  const Vector3 bAxes[3] = {b.axisX, b.axisY, b.axisZ};
  const float aHalf[3] = {a.halfSize.x, a.halfSize.y, a.halfSize.z};
  const float bHalf[3] = {b.halfSize.x, b.halfSize.y, b.halfSize.z};
  Vector3 aScaled[3];
  Vector3 bScaled[3];
  for (int i = 0; i < 3; ++i) {
    aScaled[i] = Vec3Scale(aAxes[i], aHalf[i]);
    bScaled[i] = Vec3Scale(bAxes[i], bHalf[i]);
  }
  const Vector3 between = Vec3Subtract(b.centre, a.centre);
  const auto separates = [&](const Vector3& axis, float radiusA, float radiusB) {
    return std::fabs(Vec3Dot(between, axis)) > radiusA + radiusB;
  };

  for (int j = 0; j < 3; ++j) {
    if (separates(bAxes[j], ProjectedRadius(bAxes[j], aScaled), bHalf[j])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (separates(aAxes[i], aHalf[i], ProjectedRadius(aAxes[i], bScaled))) return false;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // A product of parallel axes is zero and so never separates.
      const Vector3 axis = Vec3Cross(bAxes[j], aAxes[i]);
      // The product is perpendicular to aAxes[i], so that axis adds nothing and the other two
      // suffice; for i = 0 these are 1 and 2. Its length need not be 1, since it scales the
      // distance and both radii alike.
      const float radiusA = std::fabs(Vec3Dot(axis, aScaled[(i + 1) % 3])) +
                            std::fabs(Vec3Dot(axis, aScaled[(i + 2) % 3]));
      const float radiusB = std::fabs(Vec3Dot(axis, bScaled[(j + 1) % 3])) +
                            std::fabs(Vec3Dot(axis, bScaled[(j + 2) % 3]));
      if (separates(axis, radiusA, radiusB)) return false;
    }
  }
  return true;
}

bool SegmentCrossesBox(const Vector3& from, const Vector3& to, const CollisionBox& box) {
  // The part of the segment inside each slab between two faces, narrowed axis by axis.
  const float starts[3] = {from.x, from.y, from.z};
  const float ends[3] = {to.x, to.y, to.z};
  const float centres[3] = {box.centre.x, box.centre.y, box.centre.z};
  const float halves[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
  // Fractions of the way from `from` to `to`; starting at 0 and 1 keeps hits beyond either end
  // out.
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = centres[axis] - halves[axis];
    const float high = centres[axis] + halves[axis];
    const float run = ends[axis] - starts[axis];
    // A segment that does not move along this axis would divide by zero, so it only has to lie
    // between the faces.
    if (run == 0.0f) {
      if (starts[axis] < low || starts[axis] > high) return false;
      continue;
    }
    // From x = 0 to 10 with faces at 4 and 6, the segment is inside from 0.4 to 0.6. Running the
    // other way the two come out reversed, hence the swap.
    float tLow = (low - starts[axis]) / run;
    float tHigh = (high - starts[axis]) / run;
    if (tLow > tHigh) std::swap(tLow, tHigh);
    enter = std::max(enter, tLow);
    leave = std::min(leave, tHigh);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace pelmora
