#include <cmath>
#include <cstring>

#include "core/graphics_device.h"
#include "core/services.h"

namespace pelmora::platform {

namespace {

Vector3 ReadVector(const std::byte* at) {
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
    if (tri[0] >= count || tri[1] >= count || tri[2] >= count) continue;
    const Vector3 a = ReadVector(&vertices_[tri[0] * vertexStride_]);
    const Vector3 b = ReadVector(&vertices_[tri[1] * vertexStride_]);
    const Vector3 c = ReadVector(&vertices_[tri[2] * vertexStride_]);
    const Vector3 e1{b.x - a.x, b.y - a.y, b.z - a.z};
    const Vector3 e2{c.x - a.x, c.y - a.y, c.z - a.z};
    // Left-handed winding, as Direct3D computes face normals.
    Vector3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    for (int k = 0; k < 3; ++k) {
      sums[tri[k]].x += n.x;
      sums[tri[k]].y += n.y;
      sums[tri[k]].z += n.z;
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Vector3 n = sums[i];
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    std::memcpy(&vertices_[i * vertexStride_ + normalOffset], &n, sizeof n);
  }
  Touch();
}

}  // namespace pelmora::platform
