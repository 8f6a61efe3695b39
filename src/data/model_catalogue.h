#pragma once

#include <vector>

#include "data/model_3dd.h"

namespace pelmora {

// Models by map object kind; only the kinds the game places have a model.
inline constexpr int kModelCatalogueSize = 300;
extern ModelRecord g_modelCatalogue[kModelCatalogueSize];
// The 3D cursor's model, and the sky dome that no pass draws.
extern ModelRecord g_cursorModel;
extern ModelRecord g_spaceModel;

// The archive entry of every model the catalogue loads.
std::vector<const char*> CatalogueModelEntries();

// The models that come before the effects in the loading order.
void LoadCursorAndSpaceModels();
// The models of the placed objects, loaded once the effects are compiled.
void LoadObjectModels();
// Lets go of every model before the device goes away.
void ReleaseModelCatalogue();

}  // namespace pelmora
