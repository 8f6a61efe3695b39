#include "player_files/player_folders.h"

namespace pelmora {

PlayerFolders g_playerFolders;

}  // namespace pelmora
