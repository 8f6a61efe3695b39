#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_system.h"
#include "support/recording_device.h"

namespace pelmora::testing {

// Puts the game on a headless system with a recording device, as start-up
// would, with every subsystem at its start state; each case ends with the
// state reset again.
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
