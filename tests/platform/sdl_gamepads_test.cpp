// SDL's game-controller path with a virtual pad plugged in and out: what the
// game's message loop receives.
#include "platform/pad/sdl_gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pad/virtual_pad.h"

namespace pelmora::platform {
namespace {

// The reader is declared before the pad, so the pad is destroyed first, while the reader still
// exists.
class SdlGamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(pads_.Start(reason)) << reason;
  }

  // Takes everything off SDL's queue but returns only what Translate turns into a game event. A
  // size of 1 below therefore means one translated event, whatever else SDL queued.
  std::vector<WindowEvent> Events() {
    SDL_PumpEvents();
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (const auto event = pads_.Translate(e)) events.push_back(*event);
    }
    return events;
  }

  SdlGamepads pads_{SdlGamepads::Accept::kVirtualOnly};
  VirtualPad pad_;
};

TEST_F(SdlGamepadsTest, APadPluggedInIsOpenedAtOnceAndReadUntilItIsPulledOut) {
  EXPECT_TRUE(Events().empty());
  ASSERT_TRUE(pad_.Connect()) << SDL_GetError();
  // A refused second Connect must queue nothing either, or the size check below would fail.
  EXPECT_FALSE(pad_.Connect()) << "already plugged in";
  std::vector<WindowEvent> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, WindowEventKind::kPadAdded);

  struct Press {
    PadButton button;
    bool down;
  };
  // The queue is emptied after each change, so each change must give exactly one event. Only kA is
  // released again: kDpadLeft and kRightShoulder stay held until the pad is pulled out.
  for (const Press press : {Press{PadButton::kA, true}, Press{PadButton::kDpadLeft, true},
                            Press{PadButton::kA, false}, Press{PadButton::kRightShoulder, true}}) {
    ASSERT_TRUE(pad_.SetButton(press.button, press.down));
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind,
              press.down ? WindowEventKind::kPadButtonDown : WindowEventKind::kPadButtonUp);
    EXPECT_EQ(events[0].button, press.button);
  }
  // The axes stay at kPadAxisMin, so the pad is pulled out with every stick off centre.
  for (const PadAxis axis :
       {PadAxis::kLeftX, PadAxis::kLeftY, PadAxis::kRightX, PadAxis::kRightY}) {
    ASSERT_TRUE(pad_.SetAxis(axis, kPadAxisMin));
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, WindowEventKind::kPadAxis);
    EXPECT_EQ(events[0].axis, axis);
    EXPECT_EQ(events[0].axisValue, kPadAxisMin);
  }

  // Rumbles() is a running count, so the same 1 after the unplugging shows that the second Rumble
  // never reached the pad.
  pads_.Rumble(0x8000, 100);
  EXPECT_EQ(pad_.Rumbles(), 1);

  ASSERT_TRUE(pad_.Disconnect());
  EXPECT_FALSE(pad_.Disconnect()) << "already pulled out";
  // What was held lets go and the sticks come back to the centre before the pad goes.
  events = Events();
  ASSERT_FALSE(events.empty());
  // The removal has to be the last event. It is popped so that the loop sees only the releases
  // before it.
  EXPECT_EQ(events.back().kind, WindowEventKind::kPadRemoved);
  events.pop_back();
  for (const WindowEvent& event : events) {
    const bool letGo = event.kind == WindowEventKind::kPadButtonUp ||
                       (event.kind == WindowEventKind::kPadAxis && event.axisValue == 0);
    EXPECT_TRUE(letGo) << static_cast<int>(event.kind);
  }
  pads_.Rumble(0x8000, 100);
  EXPECT_EQ(pad_.Rumbles(), 1) << "nothing is left to shake";

  // Plugged in again, it works again.
  ASSERT_TRUE(pad_.Connect());
  events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, WindowEventKind::kPadAdded);
}

// No Connect comes first here, so each call on the pad must report failure, and Rumble must cope
// with having no pad.
TEST_F(SdlGamepadsTest, APadThatIsNotThereTakesNoInput) {
  EXPECT_FALSE(pad_.SetButton(PadButton::kA, true));
  EXPECT_FALSE(pad_.SetAxis(PadAxis::kLeftY, 100));
  EXPECT_FALSE(pad_.Disconnect());
  pads_.Rumble(0x8000, 100);  // no pad, nothing happens
}

}  // namespace
}  // namespace pelmora::platform
