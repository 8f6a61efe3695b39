#include "app/game_session.h"

#include <utility>

#include "app/app_reset.h"
#include "app/frame_loop.h"
#include "app/game_menus.h"
#include "core/data_folder.h"
#include "core/variables.h"
#include "data/fish_table.h"
#include "fishing/fishing.h"
#include "player_files/fish_log.h"
#include "scenario/script_engine.h"

namespace pelmora {

namespace {

// A fish without a name (no fish table) is no species to keep.
void KeepCatchInFishLog(int fishIndex, int grams) {
  const char* name = g_fishTable[fishIndex].name;
  if (name != nullptr) NoteCatchInFishLog(name, grams, g_sVars[kSysVarDay]);
}

void InstallSetup(GameSetup setup) {
  platform::g_services = setup.services;
  SetDataFolder(std::move(setup.dataFolder));
  g_playerFolders = std::move(setup.playerFolders);
  g_developerKeys = setup.developerKeys;
  g_titleScreen = setup.titleScreen;
  g_menuPlatform = setup.pageMenus ? MenuPlatform{false, false} : MenuPlatform{};
}

}  // namespace

GameSession::GameSession(GameSetup setup) {
  InstallSetup(std::move(setup));
  SetRodcastHandler(StartFishing);
  SetCatchObserver(KeepCatchInFishLog);
  ResetGame();
}

GameSession::~GameSession() {
  // Pictures, streams and fonts go before the device and the mixer they were made on.
  ResetGame();
  SetRodcastHandler(nullptr);
  SetCatchObserver(nullptr);
  InstallSetup({{}, {}, {}, false, false, false});
}

}  // namespace pelmora
