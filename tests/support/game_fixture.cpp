#include "support/game_fixture.h"

#include "app/frame_loop.h"
#include "app/input.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "render/render_context.h"

namespace pelmora::testing {

void GameFixture::SetUp() {
  system_ = std::make_unique<platform::HeadlessSystem>(10000000, [this] {
    auto device = std::make_unique<RecordingDevice>();
    device_ = device.get();
    return device;
  });
  platform::g_services.system = system_.get();
  platform::g_services.device = system_->CreateDevice();
  g_frameNo = kSceneLoadingSetup;
  g_active = 1;
  g_quitPosted = false;
  g_reloadRequested = false;
  g_input = InputState{};
}

void GameFixture::TearDown() {
  ReleaseRenderResources();
  ResetRender();
  platform::g_services = {};
  system_.reset();
}

}  // namespace pelmora::testing
