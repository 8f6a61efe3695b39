/*
 * Defines the folders and refusal reason shared by the player-file code.
 */
#include "player_files/player_folders.h"

namespace pelmora {

PlayerFolders g_playerFolders;
std::string g_playerStorageRefused;

}  // namespace pelmora
