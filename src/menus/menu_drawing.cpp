#include "menus/menu_drawing.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/services.h"
#include "data/resource_catalogue.h"
#include "render/screen_quad.h"
#include "render/text_font.h"

namespace pelmora {

namespace {

constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr uint32_t kShadowColour = 0xFF000000;
constexpr uint32_t kHintColour = 0xFFA8BCCC;  // quieter than the lines
constexpr int kTextDrop = 7;                  // from a line's top to its text's
constexpr int kSidePadding = 28;
constexpr int kPanelAlpha = 200;
constexpr int kTitleBandAlpha = 150;
// "≡" on the corner mark.
constexpr const char* kMarkText = "\x81\xDF";

constexpr int kHeadingLineHeight = 56;
constexpr int kHeadingGap = 24;  // between the question and the first line
constexpr int kHintHeight = 44;  // the hint line below the last line
// A question breaks into lines at its full-width spaces: "　".
constexpr std::string_view kLineBreak = "\x81\x40";

// The question's lines, broken where it has a full-width space that starts a
// character (the byte pair could also end one character and start the next).
std::vector<std::string_view> HeadingLines(std::string_view heading) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < heading.size();) {
    const auto byte = static_cast<uint8_t>(heading[i]);
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (heading.compare(i, kLineBreak.size(), kLineBreak) == 0) {
      lines.push_back(heading.substr(start, i - start));
      i += kLineBreak.size();
      start = i;
      continue;
    }
    i += lead ? 2 : 1;
  }
  if (start < heading.size()) lines.push_back(heading.substr(start));
  return lines;
}

int HeadingHeight(const MenuScreen& screen) {
  const auto lines = static_cast<int>(HeadingLines(screen.heading).size());
  return lines == 0 ? 0 : lines * kHeadingLineHeight + kHeadingGap;
}

void DrawShadowedText(std::string_view sjis, int left, int top, uint32_t argb = kTextColour) {
  if (!g_pFont || sjis.empty()) return;
  g_pFont->DrawText(sjis, {left + 2, top + 2, left + 2 + 1024, top + 2 + 60}, kShadowColour);
  g_pFont->DrawText(sjis, {left, top, left + 1024, top + 60}, argb);
}

void DrawBand(const platform::Texture* texture, int alpha, const IntRect& r) {
  ScreenQuad quad;
  BuildScreenQuad(quad, alpha, static_cast<float>(r.left), static_cast<float>(r.top),
                  static_cast<float>(r.right), static_cast<float>(r.bottom), 0, 0, 64, 64);
  DrawScreenQuad(quad, texture);
}

// The panel behind every line, the question and the hint, so the text reads over any picture.
IntRect PanelRect(const MenuScreen& screen, std::string_view hint) {
  const auto count = static_cast<int>(screen.items.size());
  IntRect r = MenuItemRect(screen, 0);
  r.bottom = MenuItemRect(screen, count - 1).bottom + (hint.empty() ? 0 : kHintHeight);
  r.top -= HeadingHeight(screen);
  int wide = 0;
  for (const std::string_view line : HeadingLines(screen.heading)) {
    wide = std::max(wide, TextWidth(line) + 2 * kSidePadding);
  }
  wide = std::max(wide, TextWidth(hint) + 2 * kSidePadding);
  const int centre = (r.left + r.right) / 2;
  if (wide > r.right - r.left) r = {centre - wide / 2, r.top, centre + wide / 2, r.bottom};
  return {r.left - 20, r.top - 20, r.right + 20, r.bottom + 20};
}

void DrawLine(const MenuScreen& screen, int index) {
  const MenuItem& item = screen.items[static_cast<size_t>(index)];
  const IntRect r = MenuItemRect(screen, index);
  if (index == screen.highlight) DrawBand(g_pSelectBackTexture.get(), 255, r);
  const int top = r.top + kTextDrop;
  if (screen.kind == ScreenKind::kSettings) {
    DrawShadowedText(item.label, r.left + kSidePadding, top);
    DrawShadowedText(item.value, r.right - kSidePadding - TextWidth(item.value), top);
    return;
  }
  // A title line with its save: the label and the day it goes on from, centred together.
  const std::string_view gap = item.value.empty() ? "" : "  ";
  const int width = TextWidth(item.label) + TextWidth(gap) + TextWidth(item.value);
  const int left = (r.left + r.right - width) / 2;
  DrawShadowedText(item.label, left, top);
  DrawShadowedText(item.value, left + TextWidth(item.label) + TextWidth(gap), top);
}

}  // namespace

void DrawMenuScreen(const MenuScreen& screen, bool overTitle, std::string_view hint) {
  platform::Device().SetFvf(platform::kFvfScreenVertex);
  if (overTitle) {
    if (g_pTitleTexture) {
      DrawBand(g_pTitleTexture.get(), 255, {0, 0, 1024, 768});
    } else {
      DrawBand(g_pTextBackTexture.get(), kTitleBandAlpha, {0, 0, 1024, 768});
    }
  }
  if (screen.items.empty()) return;
  DrawBand(g_pTextBackTexture.get(), kPanelAlpha, PanelRect(screen, hint));
  int top = MenuItemRect(screen, 0).top - HeadingHeight(screen);
  for (const std::string_view line : HeadingLines(screen.heading)) {
    DrawShadowedText(line, 512 - TextWidth(line) / 2, top);
    top += kHeadingLineHeight;
  }
  for (int i = 0; i < static_cast<int>(screen.items.size()); ++i) DrawLine(screen, i);
  const int last = static_cast<int>(screen.items.size()) - 1;
  DrawShadowedText(hint, 512 - TextWidth(hint) / 2, MenuItemRect(screen, last).bottom + 4,
                   kHintColour);
}

void DrawMenuMark() {
  DrawBand(g_pTextBackTexture.get(), kPanelAlpha, kMenuMarkRect);
  DrawShadowedText(kMarkText, kMenuMarkRect.left + 4, kMenuMarkRect.top + 4);
}

}  // namespace pelmora
