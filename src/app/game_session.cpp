#include "app/game_session.h"

#include <utility>

#include "app/app_reset.h"
#include "app/frame_loop.h"
#include "core/data_folder.h"
#include "fishing/fishing.h"
#include "scenario/script_engine.h"

namespace pelmora {

namespace {

void InstallSetup(GameSetup setup) {
  platform::g_services = setup.services;
  SetDataFolder(std::move(setup.dataFolder));
  g_playerFolders = std::move(setup.playerFolders);
  g_developerKeys = setup.developerKeys;
}

}  // namespace

GameSession::GameSession(GameSetup setup) {
  InstallSetup(std::move(setup));
  SetRodcastHandler(StartFishing);
  ResetGame();
}

GameSession::~GameSession() {
  // Pictures, streams and fonts go before the device and the mixer they were made on.
  ResetGame();
  SetRodcastHandler(nullptr);
  InstallSetup({{}, {}, {}, false});
}

}  // namespace pelmora
