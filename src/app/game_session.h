#pragma once

#include <filesystem>

#include "core/services.h"

namespace pelmora {

// One run of the game on one platform. Entering installs the platform's
// services, names the folder every game file is opened from, connects the
// subsystems that meet only here ([rodcast] starting the fishing game) and puts
// every subsystem at its start state; leaving puts them back there and takes
// the platform away. The game, the headless driver, the fuzzers and the tests
// all play inside one, and never change the working directory.
class GameSession {
 public:
  GameSession(const platform::Services& services, std::filesystem::path dataFolder);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
};

}  // namespace pelmora
