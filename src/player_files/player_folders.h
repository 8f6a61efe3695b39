#pragma once

#include <filesystem>
#include <string>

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

// Why nothing the player owns can be kept at all (a browser that refuses the
// page its storage); empty when the folders can be tried. The game says so
// once, at its first loading, and writes nothing.
extern std::string g_playerStorageRefused;

}  // namespace pelmora
