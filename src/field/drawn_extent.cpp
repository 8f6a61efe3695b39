#include "field/drawn_extent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/d3dx_math.h"
#include "render/particles.h"

namespace pelmora {

namespace {

struct Extent {
  Vector3 low{1e30f, 1e30f, 1e30f};
  Vector3 high{-1e30f, -1e30f, -1e30f};

  void Add(const Vector3& p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  bool Empty() const { return low.x > high.x; }
};

CollisionBox BoxAround(const Extent& extent) {
  CollisionBox box;
  box.centre = {(extent.low.x + extent.high.x) / 2, (extent.low.y + extent.high.y) / 2,
                (extent.low.z + extent.high.z) / 2};
  box.halfSize = {(extent.high.x - extent.low.x) / 2, (extent.high.y - extent.low.y) / 2,
                  (extent.high.z - extent.low.z) / 2};
  return box;
}

// The mesh's vertices in world space, as the object's World matrix places them
// (Scaling x RotationY x Translation).
Extent ModelExtent(const MapEntity& entity, const platform::Mesh& mesh) {
  const Matrix world =
      MatrixMultiply(MatrixMultiply(MatrixScaling(entity.scale.x, entity.scale.y, entity.scale.z),
                                    MatrixRotationY(entity.yaw)),
                     MatrixTranslation(entity.position.x, entity.position.y, entity.position.z));
  Extent extent;
  const std::byte* vertex = mesh.Vertices();
  for (size_t i = 0; i < mesh.VertexCount(); ++i, vertex += mesh.VertexStride()) {
    Vector3 p;
    std::memcpy(&p, vertex, sizeof p);  // every model vertex starts with its position
    extent.Add(Vec3TransformCoord(p, world));
  }
  return extent;
}

// A flame starts within half the spawn radius of the source; the fire's body is
// as high as a flame of middle speed rises in a middle life (the few that rise
// further have faded by then). Its quad reaches its half size further (view
// units, close enough to world units for a box).
Extent FlameExtent(const MapEntity& fire) {
  const float spread = SmokeParticle{}.spawnRadius / 2;
  const auto rise = static_cast<float>((kFlameRiseMin + kFlameRiseMax) / 2 *
                                       (kFlameLifetimeMin + kFlameLifetimeMax) / 2);
  const auto halfSize = static_cast<float>(kFlameHalfSizeMax);
  const float rx = spread * std::fabs(fire.scale.x) + halfSize;
  const float rz = spread * std::fabs(fire.scale.z) + halfSize;
  const Vector3& p = fire.position;
  Extent extent;
  extent.Add({p.x - rx, p.y - halfSize, p.z - rz});
  extent.Add({p.x + rx, p.y + rise * fire.scale.y + halfSize, p.z + rz});
  return extent;
}

}  // namespace

std::optional<CollisionBox> DrawnBox(const MapEntity& entity) {
  Extent extent;
  if (entity.drawKind == kDrawSmokeSource) {
    extent = FlameExtent(entity);
  } else if (entity.model.mesh != nullptr) {
    extent = ModelExtent(entity, *entity.model.mesh);
  }
  if (extent.Empty()) return std::nullopt;
  // A rod stuck in the ground, the flames' lowest quads: the ground hides what
  // lies below the object's foot, and nobody can point there.
  extent.low.y = std::min(std::max(extent.low.y, entity.position.y), extent.high.y);
  return BoxAround(extent);
}

}  // namespace pelmora
