#include "reader/reader_tools.h"

#include "core/game_hold.h"
#include "core/graphics_device.h"
#include "core/input_state.h"
#include "core/math_types.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "reader/backlog.h"
#include "reader/backlog_view.h"
#include "reader/reader_settings.h"
#include "render/text_font.h"

namespace pelmora {

ReaderToolState g_readerTools;

namespace {

// "スキップ" and "オート", at the right below the counters, over everything but the cursor.
constexpr std::string_view kSkipMark = "\x83\x58\x83\x4C\x83\x62\x83\x76";
constexpr std::string_view kAutoMark = "\x83\x49\x81\x5B\x83\x67";
constexpr IntRect kMarkRect{860, 80, 1020, 125};
constexpr uint32_t kMarkColour = 0xFFFFE8A0;
constexpr uint32_t kMarkShadowColour = 0xFF000000;

constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

bool InPassage() { return g_frameNo == kSceneScenario; }
bool HistoryMayOpen() { return g_frameNo == kSceneScenario || g_frameNo == kSceneField; }
bool InPlay() { return HistoryMayOpen() || g_frameNo == kSceneFishing; }

bool Down(const platform::MouseState& mouse, int button) {
  return (mouse.rgbButtons[button] & 0x80) != 0;
}

// The left button belongs to the tool until it is let go.
void SwallowLeft(platform::MouseState& mouse) {
  if (!Down(mouse, kLeft)) {
    g_readerTools.swallowLeft = false;
    return;
  }
  g_readerTools.swallowLeft = true;
  mouse.rgbButtons[kLeft] = 0;
}

}  // namespace

bool Skipping() {
  return g_readerTools.skipToggled || g_readerTools.controlHeld || g_readerTools.padControlHeld;
}

void StopSkipping() { g_readerTools.skipToggled = false; }

bool HandleReaderKey(platform::Key key) {
  using platform::Key;
  if (key == Key::kCtrl) {
    g_readerTools.padControlHeld = true;
    return true;
  }
  if (g_readerTools.hidden) {
    g_readerTools.hidden = false;
    return true;
  }
  if (!InPlay()) return false;
  switch (key) {
    case Key::kTab:
      g_readerTools.skipToggled = !g_readerTools.skipToggled;
      return true;
    case Key::kA:
      g_readerTools.autoOn = !g_readerTools.autoOn;
      return true;
    case Key::kH:
      if (InPassage()) g_readerTools.hidden = true;
      return true;
    case Key::kPageUp:
      if (HistoryMayOpen()) OpenBacklog();
      return true;
    default:
      return false;
  }
}

void HandleReaderKeyUp(platform::Key key) {
  if (key == platform::Key::kCtrl) g_readerTools.padControlHeld = false;
}

void TakeReaderMouse() {
  platform::MouseState& mouse = g_input.mouseState;
  g_readerTools.controlHeld = platform::Sys().ControlHeld();
  bool pressed[3];
  for (int b = 0; b < 3; ++b) {
    pressed[b] = Down(mouse, b) && g_readerTools.buttonsWere[b] == 0;
    g_readerTools.buttonsWere[b] = Down(mouse, b) ? 1 : 0;
  }
  if (g_readerTools.swallowLeft) SwallowLeft(mouse);
  if (g_readerTools.hidden) {
    if (pressed[kLeft] || pressed[kRight] || pressed[kMiddle]) {
      g_readerTools.hidden = false;
      SwallowLeft(mouse);
      // Nor does the press open the game menu or reach anything else.
      ClaimPressedButtons();
      ApplyButtonClaims();
    }
    return;
  }
  if (pressed[kMiddle] && InPassage()) g_readerTools.hidden = true;
  if (mouse.lZ > 0 && HistoryMayOpen()) OpenBacklog();
}

ReaderToolsStatus CurrentReaderToolsStatus() {
  return {Skipping(),
          g_readerTools.autoOn,
          g_readerTools.hidden,
          BacklogOpen(),
          static_cast<int>(BacklogPages().size()),
          g_readerChoices.textSpeed};
}

void DrawReaderMarks() {
  if (!g_pFont || g_readerTools.hidden) return;
  const std::string_view mark = Skipping() ? kSkipMark : g_readerTools.autoOn ? kAutoMark : "";
  if (mark.empty()) return;
  const IntRect shadow{kMarkRect.left + 2, kMarkRect.top + 2, kMarkRect.right + 2,
                       kMarkRect.bottom + 2};
  g_pFont->DrawText(mark, shadow, kMarkShadowColour);
  g_pFont->DrawText(mark, kMarkRect, kMarkColour);
}

}  // namespace pelmora
