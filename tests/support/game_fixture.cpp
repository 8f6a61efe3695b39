#include "support/game_fixture.h"

#include "app/app_reset.h"
#include "app/frame_loop.h"
#include "core/services.h"

namespace pelmora::testing {

void GameFixture::SetUp() {
  system_ = std::make_unique<platform::HeadlessSystem>(10000000, [this] {
    auto device = std::make_unique<RecordingDevice>();
    device_ = device.get();
    return device;
  });
  platform::g_services.system = system_.get();
  platform::g_services.device = system_->CreateDevice();
  ResetGame();
  // As after the window has been shown.
  g_active = 1;
}

void GameFixture::TearDown() {
  // Pictures and streams go before the device and the mixer they were made on.
  ResetGame();
  platform::g_services = {};
  system_.reset();
}

}  // namespace pelmora::testing
