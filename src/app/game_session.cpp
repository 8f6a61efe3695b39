#include "app/game_session.h"

#include <utility>

#include "app/app_reset.h"
#include "core/data_folder.h"
#include "fishing/fishing.h"
#include "scenario/script_engine.h"

namespace pelmora {

GameSession::GameSession(const platform::Services& services, std::filesystem::path dataFolder) {
  platform::g_services = services;
  SetDataFolder(std::move(dataFolder));
  SetRodcastHandler(StartFishing);
  ResetGame();
}

GameSession::~GameSession() {
  // Pictures, streams and fonts go before the device and the mixer they were made on.
  ResetGame();
  SetRodcastHandler(nullptr);
  SetDataFolder({});
  platform::g_services = {};
}

}  // namespace pelmora
