// The 3DD text parser on arbitrary texts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/model_3dd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  // The parser is given a pointer and no length, so the text has to end in a zero; an empty input
  // becomes an empty string.
  text.push_back(0);
  pelmora::Model3DDText model;
  if (pelmora::ParseModel3DD(text.data(), model) != pelmora::Model3DDError::kNone) return 0;
  // What the mesh builder relies on.
  if (model.vertices.size() != static_cast<size_t>(model.vertexCount) ||
      model.indices.size() != static_cast<size_t>(model.faceCount) * 3 ||
      model.vertexCount > pelmora::kMaxModelVertices) {
    __builtin_trap();
  }
  for (const int32_t index : model.indices) {
    // With 3 vertices the valid indices are 0 to 2.
    if (index < 0 || index >= model.vertexCount) __builtin_trap();
  }
  return 0;
}
