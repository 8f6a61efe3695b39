#pragma once

#include <string>
#include <vector>

namespace pelmora {

// Every archive entry the game reads by its own name: the catalogue's pictures
// and models, the data tables, the map files and the scenario file list. The
// scenario files themselves are named by that list.
std::vector<std::string> ArchiveEntriesTheGameReads();
// Every file the game reads beside the archive, as the game names them
// (relative to the data folder, with either slash).
std::vector<std::string> LooseFilesTheGameReads();

}  // namespace pelmora
