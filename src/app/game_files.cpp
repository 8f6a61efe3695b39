/*
 * Builds two flat lists of file names by walking the catalogues and name tables that other headers
 * declare. Only the order is decided here, so a name added to one of those tables joins its list
 * without a change to this code.
 */
#include "app/game_files.h"

#include "app/loading_scenes.h"
#include "data/model_catalogue.h"
#include "data/resource_catalogue.h"
#include "data/text_tables.h"
#include "field/map_loader.h"
#include "sound/sound_files.h"

namespace pelmora {

std::vector<std::string> ArchiveEntriesTheGameReads() {
  std::vector<std::string> entries;
  for (const CataloguePicture& picture : CataloguePictures()) entries.emplace_back(picture.entry);
  for (const char* model : CatalogueModelEntries()) entries.emplace_back(model);
  entries.emplace_back(kFishFileName);
  for (const MapFileNames& map : kMapFiles) {
    for (const char* file : {map.base, map.tiles, map.objects}) {
      // An empty string in a map's row stands for no file and is skipped, or the list would hold
      // an empty name.
      if (*file != '\0') entries.emplace_back(file);
    }
  }
  entries.emplace_back(kScenarioListName);
  return entries;
}

std::vector<std::string> LooseFilesTheGameReads() {
  std::vector<std::string> files{kNowLoadingPath};
  for (const char* music : kMusicFiles) files.emplace_back(music);
  for (const char* effect : kSoundEffectFiles) files.emplace_back(effect);
  return files;
}

}  // namespace pelmora
