/*
 * Feeds gamepad events to HandlePadEvent and checks that they work as the keys and clicks they
 * stand for. Some buttons act through events queued for the window procedure, so those tests run
 * the queue before looking. The later tests check that the key names shown on screen follow
 * whichever device was used last.
 */
#include "app/pad_input.h"

#include <gtest/gtest.h>

#include <string>

#include "app/fish_log_screen.h"
#include "app/frame_loop.h"
#include "app/game_menus.h"
#include "app/input.h"
#include "core/game_hold.h"
#include "core/quit_request.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "gamepad/key_hints.h"
#include "platform/text/cp932_text.h"
#include "reader/backlog_view.h"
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

  // Sends the press and the release together, so no button stays held between steps.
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
    // Needed after B and Start: their Escape waits in the system's queue until WindowProc gets it.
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
    // No queue is run here; the d-pad reaches the open menu directly.
    EXPECT_EQ(GameMenus().Top()->highlight, 1);
    Press(button);
    RunQueuedEvents();
    EXPECT_FALSE(GameMenus().IsOpen()) << "and closes it";
    EXPECT_FALSE(g_quitPosted);
  }
  Press(PadButton::kA);
  // A becomes a click that the next reading of the mouse finds, and the reading after that finds
  // it gone.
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
  // Any one button is enough to switch the hints, even one that none of the names below mention.
  Press(PadButton::kY);
  EXPECT_TRUE(LastInputFromPad());
  EXPECT_EQ(KeyHint(Key::kEscape, "Esc"), "B");
  EXPECT_EQ(KeyHint(Key::kSpace, "Space"), "A");
  EXPECT_EQ(KeyHint(Key::kEnter, "Enter"), "A") << "Enter does what Space does";
  EXPECT_EQ(KeyHint(Key::kPageUp, "PageUp"), "LB");
  EXPECT_EQ(KeyHint(Key::kF1, "F1"), "F1") << "no button stands for it";

  WindowProc({WindowEventKind::kKeyDown, Key::kM});
  EXPECT_EQ(KeyHint(Key::kEscape, "Esc"), "Esc") << "a key of the keyboard";

  WindowEvent stick{WindowEventKind::kPadAxis};
  stick.axis = platform::PadAxis::kLeftX;
  // A resting stick may report small values, and these must not take the hints away from the
  // keyboard. 2000 is ignored and 30000 counts.
  stick.axisValue = 2000;
  HandlePadEvent(stick);
  EXPECT_FALSE(LastInputFromPad()) << "inside the dead zone";
  stick.axisValue = 30000;
  HandlePadEvent(stick);
  EXPECT_TRUE(LastInputFromPad());

  // No window event tells of the move; it is noticed when the pointer is read and decoded.
  System().SetPointer(300, 300);
  ReadMouse();
  DecodeInput();
  EXPECT_FALSE(LastInputFromPad()) << "the mouse moved";
}

// Each screen over the held game names its keys, and its hint line changes
// with the player's hands: the keys after a key, the pad's buttons after the
// pad (its d-pad up, which does nothing harmful anywhere).
TEST_F(PadInputTest, EveryScreensHintLineFollowsTheLastInput) {
  g_frameNo = kSceneField;
  struct Case {
    const char* screen;
    void (*open)();
    const char* keys;  // UTF-8
    const char* pad;
  };
  const Case cases[] = {
      {"game menu", [] { GameMenus().OpenGameMenu(); }, "Enter：決定　Esc：戻る",
       "A：決定　B：戻る"},
      {"settings",
       [] {
         // The settings have no opener of their own here: one step down from the menu's first
         // item, then choosing it, gets there.
         GameMenus().OpenGameMenu();
         GameMenus().HandleHeldKey(Key::kDown);
         GameMenus().ChooseHighlighted();
       },
       "←→：変更　Esc：戻る", "←→：変更　B：戻る"},
      {"history", [] { OpenBacklog(); }, "↑↓：スクロール　Esc：閉じる",
       "↑↓：スクロール　B：閉じる"},
      {"fish log", [] { OpenFishLog(); }, "L・Esc：閉じる", "B：閉じる"},
  };
  // The hint line is CP932 while the expected texts are UTF-8, so it is converted first. With no
  // overlay open the result is a text that matches no case, and the test fails instead of reading
  // through null.
  const auto shownHint = [] {
    const HeldOverlay* top = TopHeldOverlay();
    return top == nullptr ? std::string("(nothing open)")
                          : platform::Cp932ToUtf8(top->KeyHintLine()).text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.open();
    // A key event marks the keyboard as last used; kOther leaves every one of these screens open.
    WindowProc({WindowEventKind::kKeyDown, Key::kOther});
    EXPECT_EQ(shownHint(), c.keys);
    Press(PadButton::kDpadUp);
    EXPECT_EQ(shownHint(), c.pad);
    WindowProc({WindowEventKind::kKeyDown, Key::kOther});
    EXPECT_EQ(shownHint(), c.keys) << "back to the keyboard";
    // Takes down the hold, the menus and the history, so that the topmost overlay in the next case
    // is its own screen.
    ResetGameHold();
    ResetGameMenus();
    CloseBacklog();
  }
}

}  // namespace
}  // namespace pelmora
