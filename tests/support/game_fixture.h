#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/game_session.h"
#include "platform/headless/headless_system.h"
#include "support/recording_device.h"

namespace pelmora::testing {

// Plays each case in a game session on a headless system with a recording
// device, as start-up would, with every subsystem at its start state and a
// fresh empty data folder; the session resets the game again at the end.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The mixer the session installs; a fixture that plays sound returns its own.
  virtual platform::AudioMixer* Audio() { return nullptr; }
  // The data folder the session opens the game's files in; the fixture's own
  // empty temporary folder unless a fixture names another.
  virtual std::filesystem::path GameData() { return folder_; }

  platform::HeadlessSystem& System() { return *system_; }
  RecordingDevice& Device() { return *device_; }
  // The fixture's temporary folder, removed after the case.
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::HeadlessSystem> system_;
  RecordingDevice* device_ = nullptr;
  std::optional<GameSession> session_;
};

}  // namespace pelmora::testing
