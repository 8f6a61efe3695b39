#include "data/model_3dd_text.h"

#include <cstring>

#include "data/data_tokenizer.h"

namespace pelmora {

namespace {

bool NextReal(DataTokenizer& tokens, float& value) {
  const char* token = tokens.Next();
  if (token == nullptr) return false;
  value = DataTokenizer::ToReal(token);
  return true;
}

}  // namespace

Model3DDError ParseModel3DD(char* text, Model3DDText& model) {
  model = Model3DDText{};
  DataTokenizer& tokens = g_dataTokenizer;
  tokens.Start(text);  // the header
  model.vertexCount = tokens.NextInt();
  model.faceCount = tokens.NextInt();
  if (model.vertexCount < 0 || model.vertexCount > kMaxModelVertices || model.faceCount < 0) {
    return Model3DDError::kBadCounts;
  }

  char* texture = tokens.Next();
  if (texture == nullptr) return Model3DDError::kEndsEarly;
  // The name ends its line and so carries the line's carriage return.
  texture[std::strlen(texture) - 1] = 0;
  model.textureName = texture;

  // The lists grow with the tokens actually present, so a count far beyond the
  // text costs nothing before it is found out.
  for (int i = 0; i < model.vertexCount; ++i) {
    Model3DDVertex vertex;
    if (!NextReal(tokens, vertex.x) || !NextReal(tokens, vertex.y) || !NextReal(tokens, vertex.z) ||
        !NextReal(tokens, vertex.u) || !NextReal(tokens, vertex.v)) {
      return Model3DDError::kEndsEarly;
    }
    model.vertices.push_back(vertex);
  }
  const int64_t indexCount = int64_t{model.faceCount} * 3;
  for (int64_t i = 0; i < indexCount; ++i) {
    const char* token = tokens.Next();
    if (token == nullptr) return Model3DDError::kEndsEarly;
    const int index = DataTokenizer::ToInt(token);
    if (index < 0 || index >= model.vertexCount) return Model3DDError::kIndexOutOfRange;
    model.indices.push_back(index);
  }
  return Model3DDError::kNone;
}

}  // namespace pelmora
