/*
 * Loads 3D models from the archive into global records and lets go of them again. Two constant
 * tables pair an archive entry with a scale and the record it fills, one for the early models and
 * one for the object kinds. The loaders and the entry list walk the same tables, so a new row
 * reaches both.
 */
#include "data/model_catalogue.h"

#include <optional>

#include "data/archive.h"

namespace pelmora {

ModelRecord g_modelCatalogue[kModelCatalogueSize];
ModelRecord g_cursorModel;
ModelRecord g_spaceModel;

namespace {

struct CatalogueModel {
  const char* entry;
  Vector3 scale;
  ModelRecord* holder;
};

const CatalogueModel kFirstModels[] = {
    {"./X/cursor.3dd", {2, 2, 2}, &g_cursorModel},
    {"./X/space.3dd", {24, 64, 24}, &g_spaceModel},
};

// The index into g_modelCatalogue is the map object kind, so a row's index must match the kind
// that uses it.
const CatalogueModel kObjectModels[] = {
    {"./X/question.3dd", {1, 1, 1}, &g_modelCatalogue[1]},
    {"./X/rod.3dd", {1, 1, 1}, &g_modelCatalogue[3]},
    {"./X/wave.3dd", {1, 1, 1}, &g_modelCatalogue[200]},
};

// A model that fails has said so itself and stays without a mesh; loading goes on.
void LoadCatalogueModel(const CatalogueModel& model) {
  std::optional<ArchiveBuffer> text = ReadArchiveEntry(model.entry);
  if (!text) return;
  LoadModel3DD(text->Text(), *model.holder, model.scale.x, model.scale.y, model.scale.z);
}

// Resetting a record that holds nothing does nothing, so kinds without a model need no check.
void ReleaseModel(ModelRecord& record) {
  record.mesh.reset();
  record.texture.reset();
}

}  // namespace

std::vector<const char*> CatalogueModelEntries() {
  std::vector<const char*> entries;
  for (const CatalogueModel& model : kFirstModels) entries.push_back(model.entry);
  for (const CatalogueModel& model : kObjectModels) entries.push_back(model.entry);
  return entries;
}

void LoadCursorAndSpaceModels() {
  for (const CatalogueModel& model : kFirstModels) LoadCatalogueModel(model);
}

void LoadObjectModels() {
  for (const CatalogueModel& model : kObjectModels) LoadCatalogueModel(model);
}

void ReleaseModelCatalogue() {
  for (ModelRecord& record : g_modelCatalogue) ReleaseModel(record);
  ReleaseModel(g_cursorModel);
  ReleaseModel(g_spaceModel);
}

}  // namespace pelmora
