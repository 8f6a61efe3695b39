#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_system.h"
#include "support/recording_device.h"

namespace pelmora::testing {

// Puts the game on a headless system with a recording device, as start-up
// would, and resets the game state the frame loop touches.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::HeadlessSystem& System() { return *system_; }
  RecordingDevice& Device() { return *device_; }

 private:
  std::unique_ptr<platform::HeadlessSystem> system_;
  RecordingDevice* device_ = nullptr;
};

}  // namespace pelmora::testing
