#pragma once

#include <cstdint>
#include <vector>

namespace pelmora {

// The largest vertex count whose vertex numbers all fit in 16-bit indices.
inline constexpr int kMaxModelVertices = 65536;

// One vertex as a 3DD text gives it.
struct Model3DDVertex {
  float x = 0, y = 0, z = 0, u = 0, v = 0;
};

// The contents of a 3DD text, checked: every index names a vertex.
struct Model3DDText {
  int vertexCount = 0;
  int faceCount = 0;
  const char* textureName = "";  // inside the text, its last byte removed
  std::vector<Model3DDVertex> vertices;
  std::vector<int32_t> indices;  // three per face
};

enum class Model3DDError {
  kNone,
  kBadCounts,  // a negative count, or more vertices than 16-bit indices reach
  kEndsEarly,  // fewer tokens than the counts announce
  kIndexOutOfRange,
};

// Tokenizes text (modified in place): a header integer, the vertex and face
// counts, the texture name ending its CR LF line, five reals per vertex and
// three vertex numbers per face. Anything after the last index is ignored.
Model3DDError ParseModel3DD(char* text, Model3DDText& model);

}  // namespace pelmora
