#pragma once

#include <filesystem>

#include "core/services.h"
#include "player_files/player_folders.h"

namespace pelmora {

// Everything an executable gives the game before it starts: the platform, the
// folder of the game's files, the player's folders, whether the script
// author's keys are on, whether a start shows the title (the game and the page
// do, the headless driver only with --title; --new-game never does) and
// whether the menus are the page's (no 終了, full screen the browser's).
struct GameSetup {
  platform::Services services;
  std::filesystem::path dataFolder;
  PlayerFolders playerFolders;  // empty folders keep nothing
  bool developerKeys = false;
  bool titleScreen = false;
  bool pageMenus = false;
};

// One run of the game on one platform. Entering installs the setup (services,
// data folder, player folders, developer keys), connects the subsystems that
// meet only here ([rodcast] starting the fishing game) and puts every subsystem
// at its start state; leaving resets the game again and then takes every part
// of the setup back to what it was before any session, so nothing outlives it.
// The game, the headless driver, the fuzzers and the tests all play inside one,
// and never change the working directory. ResetGame() inside a session starts
// the game over on the same setup.
class GameSession {
 public:
  explicit GameSession(GameSetup setup);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
};

}  // namespace pelmora
