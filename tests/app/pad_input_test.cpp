#include "app/pad_input.h"

#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "app/input.h"
#include "core/quit_request.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using platform::Key;
using platform::PadButton;
using platform::WindowEvent;
using platform::WindowEventKind;

class PadInputTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    CreateInput();
    g_screenRect = {0, 0, kScreenWidth, kScreenHeight};
    g_frameNo = kSceneScenario;
    HandlePadEvent({WindowEventKind::kPadAdded});
  }

  static void Press(PadButton button) {
    WindowEvent down{WindowEventKind::kPadButtonDown};
    down.button = button;
    HandlePadEvent(down);
    WindowEvent up{WindowEventKind::kPadButtonUp};
    up.button = button;
    HandlePadEvent(up);
  }

  // The events the game queued for its own message loop, as the loop takes them.
  void RunQueuedEvents() {
    WindowEvent event;
    while (System().PollEvent(event)) WindowProc(event);
  }
};

TEST_F(PadInputTest, BAndStartAreEscapeAndAIsALeftClick) {
  for (const PadButton button : {PadButton::kB, PadButton::kStart}) {
    g_quitPosted = false;
    Press(button);
    RunQueuedEvents();
    EXPECT_TRUE(g_quitPosted) << "Escape closes the game until the game menu exists";
  }
  g_quitPosted = false;
  Press(PadButton::kA);
  ReadMouse();
  DecodeInput();
  EXPECT_EQ(g_input.leftDown, 1);
  ReadMouse();
  DecodeInput();
  EXPECT_EQ(g_input.leftDown, 0) << "one click, as Space gives";
  EXPECT_FALSE(g_quitPosted);
}

TEST_F(PadInputTest, HintsNameThePadsButtonWhileThePadWasUsedLast) {
  EXPECT_EQ(KeyHint(Key::kEscape, "Esc"), "Esc") << "nothing pressed yet";
  Press(PadButton::kY);
  EXPECT_TRUE(LastInputFromPad());
  EXPECT_EQ(KeyHint(Key::kEscape, "Esc"), "B");
  EXPECT_EQ(KeyHint(Key::kSpace, "Space"), "A");
  EXPECT_EQ(KeyHint(Key::kPageUp, "PageUp"), "LB");
  EXPECT_EQ(KeyHint(Key::kF1, "F1"), "F1") << "no button stands for it";

  WindowProc({WindowEventKind::kKeyDown, Key::kM});
  EXPECT_EQ(KeyHint(Key::kEscape, "Esc"), "Esc") << "a key of the keyboard";

  WindowEvent stick{WindowEventKind::kPadAxis};
  stick.axis = platform::PadAxis::kLeftX;
  stick.axisValue = 2000;
  HandlePadEvent(stick);
  EXPECT_FALSE(LastInputFromPad()) << "inside the dead zone";
  stick.axisValue = 30000;
  HandlePadEvent(stick);
  EXPECT_TRUE(LastInputFromPad());

  System().SetPointer(300, 300);
  ReadMouse();
  DecodeInput();
  EXPECT_FALSE(LastInputFromPad()) << "the mouse moved";
}

}  // namespace
}  // namespace pelmora
