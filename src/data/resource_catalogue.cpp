/*
 * Loads the game's fixed set of pictures from the archive, and starts the loading of models and
 * effects in between. One table drives everything: each row pairs an archive entry with the place
 * its texture goes, and the loader, the lookup by index and the release all walk or index that
 * same table. Original rows load first and stop at the first failure; added rows load last, each
 * independently of the others.
 */
#include "data/resource_catalogue.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/services.h"
#include "data/archive.h"
#include "data/model_catalogue.h"
#include "data/picture_slots.h"

namespace pelmora {

// Each of these is null until its row has loaded and again after ReleaseResourceCatalogue, so a
// user has to expect null.
std::unique_ptr<platform::Texture> g_pTextBackTexture;
std::unique_ptr<platform::Texture> g_pCursorTexture;
std::unique_ptr<platform::Texture> g_pClickTexture;
std::unique_ptr<platform::Texture> g_pSelectBackTexture;
std::unique_ptr<platform::Texture> g_pMapChipTexture;
std::unique_ptr<platform::Texture> g_pSmokeTexture;
std::unique_ptr<platform::Texture> g_pDateButtonTexture;
std::unique_ptr<platform::Texture> g_pNumTexture;
std::unique_ptr<platform::Texture> g_pFishingTextures[kFishingTextureCount];
std::unique_ptr<platform::Texture> g_pTitleTexture;

namespace {

using platform::TextureFormat;

// Exactly one of holder and slot is set in a row. The loader and the lookup pick the destination
// by testing one pointer and then use the other without a check, so a row with neither would
// dereference null.
struct CatalogueTexture {
  CataloguePicture picture;
  std::unique_ptr<platform::Texture>* holder;  // null for a picture with its size
  PictureSlot* slot;                           // null unless the picture keeps its size
  PictureSlot* alsoSlot = nullptr;             // a second place the picture is shown from
  // Added after the original catalogue: loaded after everything else, and when
  // it is not in the archive the game shows what it showed before it existed.
  bool added = false;
};

// Row order is both the loading order and the index that CataloguePictureTexture takes. Moving an
// original row also changes which pictures are still loaded when an earlier one fails.
const CatalogueTexture kTextures[] = {
    {{"./X/textback.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pTextBackTexture, nullptr},
    {{"./CG/cursor.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pCursorTexture, nullptr},
    {{"./CG/click.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pClickTexture, nullptr},
    {{"./CG/selectback.bmp", TextureFormat::kA1R5G5B5, kMagentaKey},
     &g_pSelectBackTexture,
     nullptr},
    {{"./X/mapchip.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pMapChipTexture, nullptr},
    {{"./CG/hera.bmp", TextureFormat::kA8R8G8B8, kMagentaKey}, nullptr, &g_pictureSlots[0]},
    {{"./CG/bro.bmp", TextureFormat::kA8R8G8B8, kMagentaKey}, nullptr, &g_pictureSlots[1]},
    {{"./X/fire.png", TextureFormat::kA8B8G8R8, kMagentaKey}, &g_pSmokeTexture, nullptr},
    {{"./CG/datebutton.png", TextureFormat::kA8B8G8R8, kKeepAlphaKey},
     &g_pDateButtonTexture,
     nullptr},
    {{"./CG/num.png", TextureFormat::kA8B8G8R8, kKeepAlphaKey}, &g_pNumTexture, nullptr},
    {{"./CG/title.png", TextureFormat::kA8B8G8R8, kKeepAlphaKey}, &g_pTitleTexture, nullptr},
    {{"./CG/fishing1.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pFishingTextures[0], nullptr},
    {{"./CG/fishing2.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pFishingTextures[1], nullptr},
    {{"./CG/fishing3.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pFishingTextures[2], nullptr},
    {{"./CG/fishing4.bmp", TextureFormat::kA1R5G5B5, kMagentaKey}, &g_pFishingTextures[3], nullptr},
    {{"./CG/fishing5.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_pictureSlots[kCatchPictureSlot],
     &g_generalCatchPicture},
    {{"./CG/fish0.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[0],
     nullptr,
     true},
    {{"./CG/fish1.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[1],
     nullptr,
     true},
    {{"./CG/fish2.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[2],
     nullptr,
     true},
    {{"./CG/fish3.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[3],
     nullptr,
     true},
    {{"./CG/fish4.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[4],
     nullptr,
     true},
    {{"./CG/fish5.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[5],
     nullptr,
     true},
    {{"./CG/fish6.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[6],
     nullptr,
     true},
    {{"./CG/fish7.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[7],
     nullptr,
     true},
    {{"./CG/fish8.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[8],
     nullptr,
     true},
    {{"./CG/fish9.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[9],
     nullptr,
     true},
    {{"./CG/fish10.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[10],
     nullptr,
     true},
    {{"./CG/fish11.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[11],
     nullptr,
     true},
    {{"./CG/fish12.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[12],
     nullptr,
     true},
    {{"./CG/fish13.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[13],
     nullptr,
     true},
    {{"./CG/fish14.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[14],
     nullptr,
     true},
    {{"./CG/fish15.bmp", TextureFormat::kA8R8G8B8, kMagentaKey},
     nullptr,
     &g_fishPictures[15],
     nullptr,
     true},
    {{"./CG/ending.png", TextureFormat::kA8B8G8R8, kKeepAlphaKey},
     nullptr,
     &g_pictureSlots[kEndingPictureSlot],
     nullptr,
     true},
    {{"./CG/ending_master.png", TextureFormat::kA8B8G8R8, kKeepAlphaKey},
     nullptr,
     &g_pictureSlots[kMasterEndingPictureSlot],
     nullptr,
     true},
};

// On failure the destination keeps what it held before, because holder and slot are written only
// once a texture exists.
bool LoadCatalogueTexture(const CatalogueTexture& item) {
  const std::optional<ArchiveBuffer> bytes = ReadArchiveEntry(item.picture.entry);
  std::unique_ptr<platform::Texture> texture;
  // An entry that is present but empty skips the decoder and ends in the message below, even for
  // an added picture, since bytes is set.
  if (bytes && bytes->PlainBytes() > 0) {
    texture = platform::Device().CreateTextureFromMemory(
        bytes->Data(), bytes->PlainBytes(), item.picture.format, item.picture.colorKey);
  }
  if (!texture) {
    // Without bytes the archive lookup has already failed. A second message, naming the picture,
    // follows only for an original picture in an archive that did open.
    if (!bytes && (item.added || !CombinedFileUsable())) return false;  // nothing to say
    const std::string_view path = item.picture.entry;
    // Keeps the part after the last slash: in "./CG/num.png" that slash is at 4, so the text from
    // 5 on is "num.png". Without a slash, rfind gives npos, which wraps to 0 when 1 is added, and
    // the whole path is kept.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    ShowMessage("ERROR", std::string(file) + " の読み込み失敗");
    return false;
  }
  if (item.slot != nullptr) {
    PictureSlot& slot = *item.slot;
    // The size has to be read before the move below, which leaves texture null.
    slot.width = texture->Width();
    slot.height = texture->Height();
    slot.texture = std::move(texture);
    // Copies the slot with its shared pointer, so both places show one texture. The second place
    // keeps it alive when the first is given another picture.
    if (item.alsoSlot != nullptr) *item.alsoSlot = slot;
  } else {
    *item.holder = std::move(texture);
  }
  return true;
}

}  // namespace

std::span<const CataloguePicture> CataloguePictures() {
  // Built once, on the first call, from the table. Being static, the array outlives the call, so
  // the returned span stays valid.
  static const auto pictures = [] {
    std::array<CataloguePicture, std::size(kTextures)> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = kTextures[i].picture;
    return all;
  }();
  return pictures;
}

// The index must be below the size of CataloguePictures(); it is not checked. The result is null
// when the picture has not loaded.
const platform::Texture* CataloguePictureTexture(size_t index) {
  const CatalogueTexture& item = kTextures[index];
  if (item.holder != nullptr) return item.holder->get();
  // Gives what the slot holds now, which for a slot that was refilled is no longer the picture of
  // this row.
  return item.slot->texture.get();
}

namespace {

// Each stage depends on the one before. If the fifth picture fails, the later original pictures,
// the models and the effects are all skipped; if the effects fail, the cursor and sky models are
// already loaded but the object models are not.
void LoadOriginalCatalogue(EffectCompiler compileEffects) {
  for (const CatalogueTexture& item : kTextures) {
    // Testing added first keeps such rows from being loaded here, where a missing one would stop
    // the whole catalogue.
    if (!item.added && !LoadCatalogueTexture(item)) return;
  }
  LoadCursorAndSpaceModels();
  if (!compileEffects()) return;
  LoadObjectModels();
}

}  // namespace

// The early returns leave only LoadOriginalCatalogue, so the added pictures are tried even after
// it stopped. Their results are ignored, and one missing card does not hold back the next.
void LoadResourceCatalogue(EffectCompiler compileEffects) {
  LoadOriginalCatalogue(compileEffects);
  for (const CatalogueTexture& item : kTextures) {
    if (item.added) LoadCatalogueTexture(item);
  }
}

// Resets only the textures held directly, and the models. Pictures in slots are shared and are not
// let go here; ReleasePictureSlots is declared apart for them.
void ReleaseResourceCatalogue() {
  for (const CatalogueTexture& item : kTextures) {
    if (item.holder != nullptr) item.holder->reset();
  }
  ReleaseModelCatalogue();
}

}  // namespace pelmora
