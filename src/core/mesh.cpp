/*
 * Rebuilds a mesh's vertex normals in place: face normals are summed per vertex, normalised, and
 * written back behind the position. Each face normal has unit length before it is added, so large
 * and small faces weigh alike.
 */
#include <cstring>

#include "core/d3dx_math.h"
#include "core/graphics_device.h"

namespace pelmora::platform {

namespace {

Vector3 ReadVector(const std::byte* at) {
  // Copied because the vertices are raw bytes, not Vector3 objects.
  Vector3 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

}  // namespace

void Mesh::ComputeNormals() {
  if (!(fvf_ & kFvfNormal)) return;
  // The normal follows the position in every vertex layout that has one.
  const size_t normalOffset = sizeof(Vector3);
  const size_t count = VertexCount();
  std::vector<Vector3> sums(count);
  for (size_t face = 0; face < FaceCount(); ++face) {
    const uint16_t* tri = &indices_[face * 3];
    // A face with any index past the vertex list is skipped whole, which keeps the reads and sums
    // in bounds.
    if (tri[0] >= count || tri[1] >= count || tri[2] >= count) continue;
    const Vector3 a = ReadVector(&vertices_[tri[0] * vertexStride_]);
    const Vector3 b = ReadVector(&vertices_[tri[1] * vertexStride_]);
    const Vector3 c = ReadVector(&vertices_[tri[2] * vertexStride_]);
    // Left-handed winding, as Direct3D computes face normals.
    const Vector3 n = Vec3Normalize(Vec3Cross(Vec3Subtract(b, a), Vec3Subtract(c, a)));
    for (int k = 0; k < 3; ++k) sums[tri[k]] = Vec3Add(sums[tri[k]], n);
  }
  for (size_t i = 0; i < count; ++i) {
    const Vector3 n = Vec3Normalize(sums[i]);
    std::memcpy(&vertices_[i * vertexStride_ + normalOffset], &n, sizeof n);
  }
  Touch();
}

}  // namespace pelmora::platform
