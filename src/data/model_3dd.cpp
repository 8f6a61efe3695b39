/*
 * Turns a 3DD text into a model ready to draw. The text is parsed and checked in full first, then
 * the texture it names is read from the archive, then the vertices and indices are copied into the
 * record's lists, and last the mesh is filled from those lists. A failed parse or texture ends the
 * load while the lists are still empty.
 */
#include "data/model_3dd.h"

#include <cstring>
#include <optional>

#include "core/messages.h"
#include "core/services.h"
#include "data/archive.h"
#include "data/model_3dd_text.h"

namespace pelmora {

namespace {

constexpr const char* kCaption = "ERROR";
constexpr uint32_t kTextureColorKey = 0xFFFF00FF;

const char* RejectionMessage(Model3DDError error) {
  switch (error) {
    case Model3DDError::kBadCounts:
      return "Load3DD の読み込み失敗: 頂点数または面数が範囲外です";
    case Model3DDError::kEndsEarly:
      return "Load3DD の読み込み失敗: データが途中で終わっています";
    case Model3DDError::kIndexOutOfRange:
      return "Load3DD の読み込み失敗: 頂点番号が頂点数を超えています";
    case Model3DDError::kNone:
      break;
  }
  return "Load3DD の読み込み失敗";
}

// Leaves ambient and diffuse alone, since they belong to the object around the record and must
// survive a reload.
void ClearModel(ModelRecord& record) {
  record.mesh.reset();
  record.texture.reset();
  record.vertexCount = 0;
  record.faceCount = 0;
  record.vertexList = {};
  record.indexList = {};
}

std::unique_ptr<platform::Texture> LoadTexture(const char* name) {
  const std::optional<ArchiveBuffer> picture = ReadArchiveEntry(name);
  if (!picture) return nullptr;  // the archive has said so
  auto texture = platform::Device().CreateTextureFromMemory(
      picture->Data(), picture->PlainBytes(), platform::TextureFormat::kA1R5G5B5, kTextureColorKey);
  if (!texture) ShowMessage(kCaption, "Load3DD の読み込み失敗");
  return texture;
}

// Every vertex gets the normal (0, 1, 0), because the text carries none. The vertex list is sized
// exactly, while the index list starts at one slot per face and grows by that step: with 2 faces
// its capacity goes 2, 4, 6 as the six indices are stored.
void StoreLists(const Model3DDText& model, ModelRecord& record) {
  const auto vertexCount = static_cast<size_t>(model.vertexCount);
  const auto faceCount = static_cast<size_t>(model.faceCount);
  record.vertexCount = model.vertexCount;
  record.faceCount = model.faceCount;
  record.vertexList = GrowableArray<ModelVertex>(vertexCount, vertexCount);
  record.indexList = GrowableArray<int32_t>(faceCount, faceCount);
  for (size_t i = 0; i < model.vertices.size(); ++i) {
    const Model3DDVertex& v = model.vertices[i];
    record.vertexList.Store(i, ModelVertex{v.x, v.y, v.z, 0, 1, 0, v.u, v.v});
  }
  for (size_t i = 0; i < model.indices.size(); ++i) record.indexList.Store(i, model.indices[i]);
}

int32_t BuildMesh(ModelRecord& record, float sx, float sy, float sz) {
  const auto vertexCount = static_cast<size_t>(record.vertexCount);
  const auto faceCount = static_cast<size_t>(record.faceCount);
  record.mesh = platform::Device().CreateMesh(platform::kFvfModelVertex, sizeof(ModelVertex),
                                              vertexCount, faceCount);
  if (!record.mesh) return kModelLoadFail;
  std::byte* vertices = record.mesh->Vertices();
  for (size_t i = 0; i < vertexCount; ++i) {
    // Scaling works on a copy, so vertexList keeps the positions as read.
    ModelVertex scaled = record.vertexList[i];
    scaled.x *= sx;
    scaled.y *= sy;
    scaled.z *= sz;
    std::memcpy(vertices + i * sizeof(ModelVertex), &scaled, sizeof scaled);
  }
  uint16_t* indices = record.mesh->Indices();
  // Every index is below the vertex count, at most 65536, so it fits in 16 bits.
  for (size_t i = 0; i < faceCount * 3; ++i) {
    indices[i] = static_cast<uint16_t>(record.indexList[i]);
  }
  record.mesh->Touch();
  return kModelLoaded;
}

}  // namespace

// The old model is cleared before parsing, so a rejected text does not leave it in place. The
// texture name points into text, which must therefore stay alive until the texture is loaded.
int32_t LoadModel3DD(char* text, ModelRecord& record, float sx, float sy, float sz) {
  ClearModel(record);
  Model3DDText model;
  const Model3DDError error = ParseModel3DD(text, model);
  if (error != Model3DDError::kNone) {
    ShowMessage(kCaption, RejectionMessage(error));
    return kModelLoadFail;
  }
  record.texture = LoadTexture(model.textureName);
  if (!record.texture) return kModelLoadFail;
  StoreLists(model, record);
  return BuildMesh(record, sx, sy, sz);
}

}  // namespace pelmora
