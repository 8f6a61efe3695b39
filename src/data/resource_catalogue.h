#pragma once

#include <memory>

#include "core/graphics_device.h"

namespace pelmora {

// Pictures every scene draws with, loaded once by the loading scene.
extern std::unique_ptr<platform::Texture> g_pTextBackTexture;
extern std::unique_ptr<platform::Texture> g_pCursorTexture;
extern std::unique_ptr<platform::Texture> g_pClickTexture;
extern std::unique_ptr<platform::Texture> g_pSelectBackTexture;
extern std::unique_ptr<platform::Texture> g_pMapChipTexture;  // tile atlas of the terrain
extern std::unique_ptr<platform::Texture> g_pSmokeTexture;
extern std::unique_ptr<platform::Texture> g_pDateButtonTexture;
extern std::unique_ptr<platform::Texture> g_pNumTexture;
inline constexpr int kFishingTextureCount = 4;
extern std::unique_ptr<platform::Texture> g_pFishingTextures[kFishingTextureCount];

// Compiles the effects; false when one of them fails.
using EffectCompiler = bool (*)();

// Loads the pictures in a fixed order, then the cursor and space models, the
// effects through `compileEffects`, and the object models. The first picture
// that cannot be loaded is reported and nothing after it is loaded; a failed
// effect stops the loading before the object models.
void LoadResourceCatalogue(EffectCompiler compileEffects);
// Lets go of the catalogue's own textures and models before the device goes away.
void ReleaseResourceCatalogue();

}  // namespace pelmora
