#pragma once

#include <cstdint>
#include <memory>

#include "core/graphics_device.h"
#include "core/math_types.h"
#include "data/growable_array.h"

namespace pelmora {

inline constexpr int32_t kModelLoaded = 1;
inline constexpr int32_t kModelLoadFail = -1;

// Position, normal and texture coordinates: the 0x112 vertex layout.
struct ModelVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float u = 0, v = 0;
};
static_assert(sizeof(ModelVertex) == 32);

// A loaded model. The lists keep the vertices and indices as read (positions
// unscaled); ambient and diffuse belong to the object that embeds the record.
struct ModelRecord {
  std::unique_ptr<platform::Mesh> mesh;
  std::unique_ptr<platform::Texture> texture;
  int32_t vertexCount = 0;
  int32_t faceCount = 0;
  GrowableArray<int32_t> indexList;
  GrowableArray<ModelVertex> vertexList;
  Vector4 ambient;
  Vector4 diffuse;
};

// Reads a 3DD text (tokenized in place), loads its texture from the archive and
// builds the mesh with positions scaled by sx, sy, sz. kModelLoaded on success;
// otherwise kModelLoadFail with the record left without mesh, texture or lists
// (a model without a mesh is not drawn).
int32_t LoadModel3DD(char* text, ModelRecord& record, float sx, float sy, float sz);

}  // namespace pelmora
