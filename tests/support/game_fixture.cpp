#include "support/game_fixture.h"

#include <stdlib.h>

#include <string>

#include "app/frame_loop.h"

namespace pelmora::testing {

void GameFixture::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-data-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  system_ = std::make_unique<platform::HeadlessSystem>(10000000, [this] {
    auto device = std::make_unique<RecordingDevice>();
    device_ = device.get();
    return device;
  });
  platform::GraphicsDevice* device = system_->CreateDevice();
  session_.emplace(GameSetup{{system_.get(), device, Audio()}, GameData(), {}, false});
  // As after the window has been shown.
  g_active = 1;
}

void GameFixture::TearDown() {
  // Pictures and streams go before the device and the mixer they were made on.
  session_.reset();
  system_.reset();
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

}  // namespace pelmora::testing
