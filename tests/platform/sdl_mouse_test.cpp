// The real window's mouse as the frame loop reads it: events are drained first,
// then the buttons are read once per frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_system.h"

namespace pelmora::platform {
namespace {

class SdlMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  static void PushButton(uint32_t type, uint8_t button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  void DrainEvents() {
    WindowEvent event;
    while (system_.PollEvent(event)) {
    }
  }

  SdlSystem system_;
};

TEST_F(SdlMouseTest, AClickWithinOneFrameIsReadAsOnePress) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  DrainEvents();

  MouseState state;
  ASSERT_TRUE(system_.ReadMouse(state));
  EXPECT_EQ(state.rgbButtons[0], 0x80);
  EXPECT_EQ(state.rgbButtons[1], 0x80);
  EXPECT_EQ(state.rgbButtons[2], 0);

  DrainEvents();
  ASSERT_TRUE(system_.ReadMouse(state));
  EXPECT_EQ(state.rgbButtons[0], 0);
  EXPECT_EQ(state.rgbButtons[1], 0);
}

}  // namespace
}  // namespace pelmora::platform
