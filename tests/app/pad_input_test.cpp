#include "app/pad_input.h"

#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "app/game_menus.h"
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
    Press(button);
    RunQueuedEvents();
    ASSERT_TRUE(GameMenus().IsOpen()) << "Escape opens the game menu";
    // Over the menu the d-pad moves the highlight as the arrow keys do.
    Press(PadButton::kDpadDown);
    EXPECT_EQ(GameMenus().Top()->highlight, 1);
    Press(button);
    RunQueuedEvents();
    EXPECT_FALSE(GameMenus().IsOpen()) << "and closes it";
    EXPECT_FALSE(g_quitPosted);
  }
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
