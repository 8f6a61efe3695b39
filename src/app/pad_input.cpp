#include "app/pad_input.h"

#include <algorithm>
#include <vector>

#include "app/frame_loop.h"
#include "app/input.h"
#include "app/notice_line.h"
#include "core/game_clock.h"
#include "core/game_hold.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/services.h"
#include "field/field_scene.h"
#include "fishing/fishing.h"
#include "gamepad/key_hints.h"
#include "gamepad/pad_buttons.h"
#include "gamepad/pad_pointer.h"
#include "gamepad/pad_targets.h"
#include "gamepad/stick_strokes.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"

namespace pelmora {

namespace {

using platform::PadAxis;
using platform::PadButton;
using platform::PointerPosition;
using platform::WindowEvent;
using platform::WindowEventKind;

constexpr const char* kPadConnectedText =
    "\x83\x51\x81\x5B\x83\x80\x83\x70\x83\x62\x83\x68\x82\xAA\x82\xC2\x82\xC8\x82\xAA\x82\xE8\x82"
    "\xDC\x82\xB5\x82\xBD";  // ゲームパッドがつながりました
constexpr const char* kPadRemovedText =
    "\x83\x51\x81\x5B\x83\x80\x83\x70\x83\x62\x83\x68\x82\xAA\x8A\x4F\x82\xEA\x82\xDC\x82\xB5\x82"
    "\xBD";  // ゲームパッドが外れました
// A frame longer than this (a stall, a window dragged) moves the pointer as
// far as this one would, not across the screen.
constexpr float kLongestPointerStep = 0.1f;

int g_padsConnected = 0;
PadPointer g_padPointer;
bool g_padOwnsPointer = false;
float g_lastPointerSeconds = 0;
// The left stick's vertical axis reels, and so does the right stick's.
StickStrokes g_leftStickStrokes, g_rightStickStrokes;

bool IsDpad(PadButton button) {
  return button == PadButton::kDpadUp || button == PadButton::kDpadDown ||
         button == PadButton::kDpadLeft || button == PadButton::kDpadRight;
}

JumpDirection DirectionOf(PadButton button) {
  switch (button) {
    case PadButton::kDpadUp:
      return JumpDirection::kUp;
    case PadButton::kDpadDown:
      return JumpDirection::kDown;
    case PadButton::kDpadLeft:
      return JumpDirection::kLeft;
    default:
      return JumpDirection::kRight;
  }
}

bool OnScreen(const IntRect& r) {
  return r.right >= 0 && r.bottom >= 0 && r.left < kScreenWidth && r.top < kScreenHeight;
}

// What a click would open where the pointer is now: the field's objects that
// answer a click, or the links of a passage waiting on them.
std::vector<IntRect> ClickTargets() {
  std::vector<IntRect> targets;
  if (g_frameNo == kSceneField) {
    for (const MapEntity& entity : g_mapEntities) {
      if (!entity.active || !AnswersClick(entity)) continue;
      const IntRect drawn = DrawnScreenRect(entity);
      if (OnScreen(drawn)) targets.push_back(drawn);
    }
  } else if (g_frameNo == kSceneScenario && g_scriptStopped == 1) {
    for (const LinkSlot& slot : g_linkSlots) {
      if (slot.active == 0) continue;
      const ScreenVertex* c = slot.quad.corner;
      targets.push_back({static_cast<int>(c[0].x), static_cast<int>(c[0].y),
                         static_cast<int>(c[2].x), static_cast<int>(c[2].y)});
    }
  }
  return targets;
}

void TakePointer() {
  if (!g_padOwnsPointer) g_padPointer.Place(platform::Sys().PointerInClient());
  g_padOwnsPointer = true;
}

// A d-pad press jumps where there is something to jump to and moves the pointer elsewhere.
void PressDpad(PadButton button) {
  const std::vector<IntRect> targets = ClickTargets();
  const PointerPosition from =
      g_padOwnsPointer ? g_padPointer.Position() : platform::Sys().PointerInClient();
  if (const auto target = JumpTarget(targets, from, DirectionOf(button))) {
    TakePointer();
    g_padPointer.Place(*target);
    return;
  }
  g_padPointer.SetDpad(button, true);
}

// The arrow key a d-pad button stands for in a menu.
platform::Key ArrowKeyOf(PadButton button) {
  switch (DirectionOf(button)) {
    case JumpDirection::kUp:
      return platform::Key::kUp;
    case JumpDirection::kDown:
      return platform::Key::kDown;
    case JumpDirection::kLeft:
      return platform::Key::kLeft;
    default:
      return platform::Key::kRight;
  }
}

void HandleButton(PadButton button, bool down) {
  if (IsDpad(button) && GameHeld()) {
    // Over a menu the d-pad moves its highlight and turns its settings, as the arrow keys do.
    if (down) WindowProc({WindowEventKind::kKeyDown, ArrowKeyOf(button)});
    return;
  }
  if (IsDpad(button)) {
    if (down) {
      PressDpad(button);
    } else {
      g_padPointer.SetDpad(button, false);
    }
    return;
  }
  if (const auto key = KeyOfButton(button)) {
    WindowProc({down ? WindowEventKind::kKeyDown : WindowEventKind::kKeyUp, *key});
  }
}

void FeedStrokes(StickStrokes& strokes, int value) {
  const StickStrokes::Stroke stroke = strokes.Feed(value);
  if (stroke != StickStrokes::Stroke::kNone) QueueStickStroke(stroke == StickStrokes::Stroke::kUp);
}

void HandleAxis(PadAxis axis, int value) {
  g_padPointer.SetAxis(axis, value);
  // A stick that only settles back to rest is no use of the pad.
  const StickTilt tilt = TiltBeyondDeadZone(value, 0);
  if (tilt.x != 0.0f) NoteInputFrom(InputSource::kPad);
  if (axis == PadAxis::kLeftY) FeedStrokes(g_leftStickStrokes, value);
  if (axis == PadAxis::kRightY) FeedStrokes(g_rightStickStrokes, value);
}

}  // namespace

void HandlePadEvent(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::kPadAdded:
      g_padsConnected += 1;
      ShowNotice(kPadConnectedText);
      break;
    case WindowEventKind::kPadRemoved:
      g_padsConnected = std::max(g_padsConnected - 1, 0);
      // A button or stick held as the cable came out lets go with it.
      if (g_padsConnected == 0) g_padPointer.Reset();
      ShowNotice(kPadRemovedText);
      break;
    case WindowEventKind::kPadButtonDown:
    case WindowEventKind::kPadButtonUp:
      HandleButton(event.button, event.kind == WindowEventKind::kPadButtonDown);
      // After the key it stands for, which counts as the keyboard's.
      if (event.kind == WindowEventKind::kPadButtonDown) NoteInputFrom(InputSource::kPad);
      break;
    case WindowEventKind::kPadAxis:
      HandleAxis(event.axis, event.axisValue);
      break;
    default:
      break;
  }
}

PointerPosition PointerThisFrame() {
  const PointerPosition mouse = platform::Sys().PointerInClient();
  const platform::MouseState& mouseState = g_input.mouseState;
  if (mouseState.lX != 0 || mouseState.lY != 0) g_padOwnsPointer = false;
  const float now = g_gameClock.seconds;
  const float seconds = std::clamp(now - g_lastPointerSeconds, 0.0f, kLongestPointerStep);
  g_lastPointerSeconds = now;
  if (!g_padOwnsPointer) g_padPointer.Place(mouse);
  if (g_padPointer.Move(seconds)) g_padOwnsPointer = true;
  return g_padOwnsPointer ? g_padPointer.Position() : mouse;
}

bool PadConnected() { return g_padsConnected > 0; }

void ResetPadInput() {
  g_padsConnected = 0;
  g_padPointer.Reset();
  g_padOwnsPointer = false;
  ResetKeyHints();
  g_lastPointerSeconds = 0;
  g_leftStickStrokes.Reset();
  g_rightStickStrokes.Reset();
}

}  // namespace pelmora
