// The real window's mouse as the frame loop reads it: events are drained first,
// then the buttons are read once per frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_system.h"

namespace pelmora::platform {
namespace {

// Input is pushed into SDL's queue by hand and read back through SdlSystem, so neither a display
// nor a mouse is needed. The system_ member is built before SetUp starts the video subsystem and
// destroyed after TearDown has stopped it.
class SdlMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL chooses its video driver during initialisation, so the hint has to be set first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // The state is derived from the type, so the two cannot disagree. SDL_PushEvent returns 0 for a
  // filtered event, which the comparison with 1 also catches. A failed assertion leaves only this
  // helper: the test is marked failed but runs on.
  static void PushButton(uint32_t type, uint8_t button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  static void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  static void PushKey(SDL_Keycode key, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // The events themselves are thrown away. What counts is what system_ gathers while polling,
  // which ReadMouse and TakePointerTrailY hand out later.
  void DrainEvents() {
    WindowEvent event;
    while (system_.PollEvent(event)) {
    }
  }

  SdlSystem system_;
};

// Both buttons are already up again when the mouse is read, so reading only the current state
// would lose the clicks. The press has to be remembered until one read has reported it.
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

  // No new event arrives, so the remembered presses must be gone after the first read.
  DrainEvents();
  ASSERT_TRUE(system_.ReadMouse(state));
  EXPECT_EQ(state.rgbButtons[0], 0);
  EXPECT_EQ(state.rgbButtons[1], 0);
}

// The sum is 1 + 2 - 1 = 2, because a flipped event counts with its sign reversed. Reading takes
// the sum and starts again from 0.
TEST_F(SdlMouseTest, WheelNotchesAddUpUntilTheNextReadWithUpPositive) {
  const auto pushWheel = [](int y, uint32_t direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  pushWheel(1, SDL_MOUSEWHEEL_NORMAL);
  pushWheel(2, SDL_MOUSEWHEEL_NORMAL);
  pushWheel(1, SDL_MOUSEWHEEL_FLIPPED);  // a "natural" touchpad turned the same way up
  DrainEvents();
  MouseState state;
  ASSERT_TRUE(system_.ReadMouse(state));
  EXPECT_EQ(state.lZ, 2);
  ASSERT_TRUE(system_.ReadMouse(state));
  EXPECT_EQ(state.lZ, 0);
}

// The trail keeps the order of arrival and does not sort or merge positions. Taking it empties it,
// and the second call must also clear what the caller's vector still holds.
TEST_F(SdlMouseTest, EveryMotionBetweenTwoReadsIsKeptInTheTrailOnce) {
  for (int y : {400, 300, 500, 200}) PushMotion(10, y);
  DrainEvents();
  std::vector<int> trail;
  system_.TakePointerTrailY(trail);
  EXPECT_EQ(trail, (std::vector<int>{400, 300, 500, 200}));
  system_.TakePointerTrailY(trail);
  EXPECT_TRUE(trail.empty());
}

// The values of y run from 0 to kPointerTrailLimit + 9, ten more than fit. The oldest ten, 0 to 9,
// are dropped, which leaves 10 at the front.
TEST_F(SdlMouseTest, ATrailNobodyTakesKeepsOnlyItsNewestMotions) {
  for (size_t i = 0; i < kPointerTrailLimit + 10; ++i) {
    PushMotion(0, static_cast<int>(i));
    // At most 100 motions wait in the queue at a time, so what is lost is lost by the trail's own
    // limit.
    if (i % 100 == 0) DrainEvents();  // the event queue itself is bounded
  }
  DrainEvents();
  std::vector<int> trail;
  system_.TakePointerTrailY(trail);
  ASSERT_EQ(trail.size(), kPointerTrailLimit);
  EXPECT_EQ(trail.front(), 10);
  EXPECT_EQ(trail.back(), static_cast<int>(kPointerTrailLimit + 9));
}

// Each key must come back as one kKeyDown event, in the order pushed. SDLK_b stands for keys
// without a value of their own, which are still reported, as kOther.
TEST_F(SdlMouseTest, SpaceAndEnterAreKeysOfTheirOwnAndAltEnterIsNot) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    Key expected;
  };
  const Case cases[] = {{SDLK_SPACE, KMOD_NONE, Key::kSpace},
                        {SDLK_RETURN, KMOD_NONE, Key::kEnter},
                        {SDLK_KP_ENTER, KMOD_NONE, Key::kEnter},
                        {SDLK_F1, KMOD_NONE, Key::kF1},
                        {SDLK_TAB, KMOD_NONE, Key::kTab},
                        {SDLK_a, KMOD_NONE, Key::kA},
                        {SDLK_h, KMOD_NONE, Key::kH},
                        {SDLK_PAGEUP, KMOD_NONE, Key::kPageUp},
                        {SDLK_PAGEDOWN, KMOD_NONE, Key::kPageDown},
                        {SDLK_UP, KMOD_NONE, Key::kUp},
                        {SDLK_DOWN, KMOD_NONE, Key::kDown},
                        {SDLK_b, KMOD_NONE, Key::kOther}};
  // Alt+Enter switches full screen and is no click.
  PushKey(SDLK_RETURN, KMOD_LALT);
  // Alt+Enter is already first in the queue. If PollEvent returned it as a key, the first
  // comparison, which expects kSpace, would fail.
  for (const Case& c : cases) PushKey(c.key, c.mod);
  for (const Case& c : cases) {
    WindowEvent event;
    ASSERT_TRUE(system_.PollEvent(event)) << c.key;
    EXPECT_EQ(event.kind, WindowEventKind::kKeyDown);
    EXPECT_EQ(event.key, c.expected) << c.key;
  }
}

}  // namespace
}  // namespace pelmora::platform
