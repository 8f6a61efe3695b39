#pragma once

#include <filesystem>

namespace pelmora {

// Where the player's own files go, chosen by the executable before start-up
// (the user's data and config folders, --save-dir, or a browser's storage).
// An empty folder keeps nothing there.
struct PlayerFolders {
  std::filesystem::path save;
  std::filesystem::path settings;
  bool newGame = false;  // start from day 1 whatever the save holds
};

extern PlayerFolders g_playerFolders;

}  // namespace pelmora
