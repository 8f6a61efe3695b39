#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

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
extern std::unique_ptr<platform::Texture> g_pTitleTexture;  // the lake and the game's name
inline constexpr int kFishingTextureCount = 4;
extern std::unique_ptr<platform::Texture> g_pFishingTextures[kFishingTextureCount];

// A picture of the catalogue: its archive entry and how it is decoded.
struct CataloguePicture {
  const char* entry;
  platform::TextureFormat format;
  uint32_t colorKey;
};

// Opaque magenta becomes transparent; the PNG key matches no opaque pixel, so
// those pictures keep their own alpha.
inline constexpr uint32_t kMagentaKey = 0xFFFF00FF;
inline constexpr uint32_t kKeepAlphaKey = 0x00000020;

// Every picture the loading scene loads, in its loading order.
std::span<const CataloguePicture> CataloguePictures();
// Where picture `index` of CataloguePictures() went once loaded; null before.
const platform::Texture* CataloguePictureTexture(size_t index);

// Compiles the effects; false when one of them fails.
using EffectCompiler = bool (*)();

// Loads the pictures in a fixed order, then the cursor and space models, the
// effects through `compileEffects`, and the object models. The first picture
// that cannot be loaded is reported and nothing after it is loaded; a failed
// effect stops the loading before the object models. The pictures added to the
// original catalogue (the fish cards) load last, whatever happened before: one
// that is missing leaves its place empty without a word, one that is damaged is
// reported, and neither stops anything.
void LoadResourceCatalogue(EffectCompiler compileEffects);
// Lets go of the catalogue's own textures and models before the device goes away.
void ReleaseResourceCatalogue();

}  // namespace pelmora
