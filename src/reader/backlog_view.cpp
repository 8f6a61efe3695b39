/*
 * Shows the page history as a scrolling list while the game is held. Opening lays the pages out
 * into lines once and holds the game with g_overlay; after that RunHeldFrame takes the mouse and
 * draws, and HandleHeldKey passes on the keys, until closing clears the view and releases the
 * hold. Scrolling by key, wheel or drag goes through ScrollBy, which keeps the position in range.
 * All of it works on the one g_view.
 */
#include "reader/backlog_view.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_hold.h"
#include "core/graphics_device.h"
#include "core/input_state.h"
#include "core/math_types.h"
#include "core/services.h"
#include "data/resource_catalogue.h"
#include "gamepad/key_hints.h"
#include "reader/backlog.h"
#include "render/screen_quad.h"
#include "render/text_font.h"
#include "scenario/script_state.h"

namespace pelmora {

namespace {

constexpr int kTop = 72;  // below the hint line
constexpr int kBottom = 744;
constexpr int kLeft = 62;
constexpr int kRight = 1000;
constexpr int kViewHeight = kBottom - kTop;
constexpr int kWheelLines = 3;
constexpr int kBandAlpha = 236;
constexpr uint32_t kHeadingColour = 0xFFFFD878;
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr uint32_t kShadowColour = 0xFF000000;
constexpr uint32_t kHintColour = 0xFFA8BCCC;
constexpr int kHintTop = 22;

// The hint's 「スクロール」 and 「閉じる」, and the arrows that scroll.
constexpr std::string_view kScrollHint = "\x83\x58\x83\x4E\x83\x8D\x81\x5B\x83\x8B";
constexpr std::string_view kCloseHint = "\x95\xC2\x82\xB6\x82\xE9";
constexpr std::string_view kUpDownKeys = "\x81\xAA\x81\xAB";  // ↑↓
// "日目・" after the day; the phase names, morning to rain.
constexpr std::string_view kDaySuffix = "\x93\xFA\x96\xDA\x81\x45";
// Indexed by the phase number, so the order counts; the clamp in Heading relies on there being
// five.
constexpr std::string_view kPhaseNames[] = {"\x92\xA9", "\x92\x8B", "\x97\x5B\x95\xFB", "\x96\xE9",
                                            "\x89\x4A"};

struct ViewLine {
  std::string text;
  bool heading = false;
};

// Opening, closing and resetting all assign {} to the view, so each member's default has to mean
// closed and idle.
struct View {
  bool open = false;
  int scroll = 0;  // pixels up from the newest line
  std::vector<ViewLine> lines;
  bool dragging = false;
  // The pointer's height at the last frame, from which a drag measures its step.
  int dragY = 0;
  bool rightWasDown = false;
};
View g_view;

class BacklogOverlay final : public HeldOverlay {
 public:
  void RunHeldFrame() override {
    const platform::MouseState& mouse = g_input.deviceMouse;
    const bool rightDown = (mouse.rgbButtons[1] & 0x80) != 0;
    // Down now and up the frame before: a button that is merely held gives one press, not one each
    // frame.
    const bool rightPressed = rightDown && !g_view.rightWasDown;
    g_view.rightWasDown = rightDown;
    TakeBacklogMouse(mouse, rightPressed, platform::Sys().PointerInClient().y);
    // The mouse may just have closed the view, in which case this draws nothing.
    DrawBacklog();
  }
  bool HandleHeldKey(platform::Key key) override { return HandleBacklogKey(key); }
  std::string KeyHintLine() const override {
    using platform::Key;
    return HintLine({{Key::kUp, kUpDownKeys, kScrollHint}, {Key::kEscape, "Esc", kCloseHint}});
  }
};
BacklogOverlay g_overlay;

std::string Heading(const BacklogPage& page) {
  return std::to_string(page.day) + std::string(kDaySuffix) +
         std::string(kPhaseNames[std::clamp(page.phase, 0, 4)]);
}

// Every page as a heading and its lines, oldest first.
std::vector<ViewLine> LayOut(const Backlog& pages) {
  std::vector<ViewLine> lines;
  for (const BacklogPage& page : pages) {
    lines.push_back({Heading(page), true});
    std::string_view text = page.text;
    while (text.ends_with('\n')) text.remove_suffix(1);
    // Runs at least once, so a page always has a line under its heading. "A\nB" gives two lines,
    // and blank lines inside a page are kept.
    for (;;) {
      const size_t end = text.find('\n');
      lines.push_back({std::string(text.substr(0, end)), false});
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }
  return lines;
}

int ContentHeight() { return static_cast<int>(g_view.lines.size()) * kLineHeight; }

// 0 when everything fits, which leaves a short history unable to scroll.
int MostScroll() { return std::max(0, ContentHeight() - kViewHeight); }

// Positive moves towards older lines, negative towards the newest.
void ScrollBy(int pixels) { g_view.scroll = std::clamp(g_view.scroll + pixels, 0, MostScroll()); }

}  // namespace

bool BacklogOpen() { return g_view.open; }

void OpenBacklog() {
  if (g_view.open) return;
  g_view = {};
  g_view.open = true;
  // The lines are copies, so the view shows the history as it was on opening.
  g_view.lines = LayOut(BacklogPages());
  // A right button already down when it opens is no press to close it.
  g_view.rightWasDown = (g_input.deviceMouse.rgbButtons[1] & 0x80) != 0;
  // Comes last, so the overlay has a filled view from its first frame on.
  HoldGame(g_overlay);
}

void CloseBacklog() {
  // Closing twice is harmless, and the hold is released only if opening took it.
  if (!g_view.open) return;
  g_view = {};
  ReleaseGame(g_overlay);
}

// True means the view has used the key up.
bool HandleBacklogKey(platform::Key key) {
  using platform::Key;
  switch (key) {
    case Key::kEscape:
      CloseBacklog();
      return true;
    case Key::kPageUp:
      // A line less than the full height, so one line stays in sight from one screen to the next.
      ScrollBy(kViewHeight - kLineHeight);
      return true;
    case Key::kPageDown:
      ScrollBy(-(kViewHeight - kLineHeight));
      return true;
    case Key::kUp:
      ScrollBy(kLineHeight);
      return true;
    case Key::kDown:
      ScrollBy(-kLineHeight);
      return true;
    // These five are handed back to the caller; any other key is claimed by the default below,
    // even if it does nothing here.
    case Key::kMinus:
    case Key::kPlus:
    case Key::kLeftBracket:
    case Key::kRightBracket:
    case Key::kM:
      return false;
    default:
      return true;
  }
}

void TakeBacklogMouse(const platform::MouseState& mouse, bool rightPressed, int pointerY) {
  // Turning the wheel down closes the view only if it already stood at the newest line. The turn
  // that arrives there just scrolls, and the next one closes.
  if (rightPressed || (mouse.lZ < 0 && g_view.scroll == 0)) {
    CloseBacklog();
    return;
  }
  ScrollBy(mouse.lZ * kWheelLines * kLineHeight);
  const bool leftDown = (mouse.rgbButtons[0] & 0x80) != 0;
  // The button has to have been down the frame before as well, so the first frame of a drag only
  // records the pointer. After that the text follows it: from 400 to 430 scrolls 30 pixels towards
  // older lines.
  if (leftDown && g_view.dragging) ScrollBy(pointerY - g_view.dragY);
  g_view.dragging = leftDown;
  g_view.dragY = pointerY;
}

int BacklogScroll() { return g_view.scroll; }

void DrawBacklog() {
  if (!g_view.open) return;
  // Without the texture the text is still drawn, just with no band behind it.
  if (g_pTextBackTexture) {
    ScreenQuad band;
    BuildScreenQuad(band, kBandAlpha, 0, 0, 1024, 768, 0, 0, 64, 64);
    // Twice: the band's picture alone lets a picture under it through, which
    // would muddle the lines over it.
    DrawScreenQuad(band, g_pTextBackTexture.get());
    DrawScreenQuad(band, g_pTextBackTexture.get());
  }
  if (!g_pFont) return;
  const std::string hint = g_overlay.KeyHintLine();
  // Measured first, so that the hint ends at the right margin whatever its length.
  const int hintLeft = kRight - TextWidth(hint);
  // The shadow is drawn first, two pixels right and down, so that the coloured text lies over it.
  g_pFont->DrawText(hint, {hintLeft + 2, kHintTop + 2, kRight + 2, kHintTop + kLineHeight + 2},
                    kShadowColour);
  g_pFont->DrawText(hint, {hintLeft, kHintTop, kRight, kHintTop + kLineHeight}, kHintColour);
  // The newest line sits on the bottom edge; scrolling moves everything down.
  const int count = static_cast<int>(g_view.lines.size());
  // At scroll 0 the last line ends at 744. At MostScroll the first one starts at 744 - height +
  // (height - 672) = 72, exactly kTop.
  const int firstTop = kBottom - count * kLineHeight + g_view.scroll;
  for (int i = 0; i < count; ++i) {
    const int top = firstTop + i * kLineHeight;
    // A line that would stick out at either edge is left out whole, which keeps the list clear of
    // the hint above it.
    if (top < kTop || top + kLineHeight > kBottom) continue;
    const ViewLine& line = g_view.lines[static_cast<size_t>(i)];
    const IntRect rect{kLeft, top, kRight, top + kLineHeight};
    const IntRect shadow{kLeft + 2, top + 2, kRight + 2, top + kLineHeight + 2};
    g_pFont->DrawText(line.text, shadow, kShadowColour);
    g_pFont->DrawText(line.text, rect, line.heading ? kHeadingColour : kTextColour);
  }
}

// The game's hold goes with the hold's own reset.
void ResetBacklogView() { g_view = {}; }

}  // namespace pelmora
