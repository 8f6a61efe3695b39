#include "app/game_session.h"

#include <utility>

#include "app/app_reset.h"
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

}  // namespace

GameSession::GameSession(const platform::Services& services, std::filesystem::path dataFolder) {
  platform::g_services = services;
  SetDataFolder(std::move(dataFolder));
  SetRodcastHandler(StartFishing);
  SetCatchObserver(KeepCatchInFishLog);
  ResetGame();
}

GameSession::~GameSession() {
  // Pictures, streams and fonts go before the device and the mixer they were made on.
  ResetGame();
  SetRodcastHandler(nullptr);
  SetCatchObserver(nullptr);
  SetDataFolder({});
  platform::g_services = {};
}

}  // namespace pelmora
