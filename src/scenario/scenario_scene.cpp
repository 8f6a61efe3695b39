#include "scenario/scenario_scene.h"

#include <algorithm>
#include <string_view>

#include "core/graphics_device.h"
#include "core/input_state.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/services.h"
#include "data/picture_slots.h"
#include "data/resource_catalogue.h"
#include "render/text_font.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"

namespace pelmora {

uint8_t g_scriptRunning;
uint8_t g_scriptStopped;
uint8_t g_linksPending;
ScreenQuad g_cursorSprite;
int g_cursorSpriteSize;

namespace {

constexpr uint32_t kTextShadowColour = 0xFF000000;
constexpr uint32_t kTextColour = 0xFFFFFFFF;

// The band behind the page text: a little wider than the text and a little
// above and below its lines, mostly opaque so faces and clothes stay behind it.
constexpr int kTextBackAlpha = 208;
constexpr int kTextBackSideMargin = 20;
constexpr int kTextBackTopMargin = 12;
constexpr int kTextBackBottomMargin = 14;

// Only the pointer's tip chooses, not the whole cursor picture. A tip on an
// edge counts as inside.
bool TipInside(const ScreenQuad& quad, int x, int y) {
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  return fx >= quad.corner[0].x && fx <= quad.corner[2].x && fy >= quad.corner[0].y &&
         fy <= quad.corner[2].y;
}

void ChooseLink(const LinkSlot& slot) {
  FindLabel(slot.label);
  ClearLinks();
}

void DrawLayers() {
  for (const PictureLayer& layer : g_layers) {
    if (layer.visible == 0) continue;
    const bool slotExists = layer.picture >= 0 && layer.picture < kPictureSlotCount;
    DrawScreenQuad(layer.quad, slotExists ? g_pictureSlots[layer.picture].texture.get() : nullptr);
  }
}

// Every link is drawn as a choice: a band under its line and the float mark in
// the full-width space that starts it; the one the pointer's tip chose (the
// first hovered: later slots keep an old hover) gets a warm fill and gold edges.
constexpr int kChoiceBandAlpha = 200;
constexpr float kChoiceMarkSize = 30;
constexpr uint32_t kHoverFillColour = 0x70D89038;
constexpr uint32_t kHoverEdgeColour = 0xFFF0C050;

void DrawLinkChoices() {
  const LinkSlot* hovered = std::find_if(std::begin(g_linkSlots), std::end(g_linkSlots),
                                         [](const LinkSlot& s) { return s.active && s.hover; });
  for (const LinkSlot& slot : g_linkSlots) {
    if (slot.active == 0) continue;
    const float left = slot.quad.corner[0].x, top = slot.quad.corner[0].y;
    const float right = slot.quad.corner[2].x, bottom = slot.quad.corner[2].y;
    ScreenQuad band;
    BuildScreenQuad(band, kChoiceBandAlpha, left, top + 2, right, bottom - 2, 0, 0, 64, 64);
    DrawScreenQuad(band, g_pSelectBackTexture.get());
    if (&slot == hovered) {
      DrawPlainQuad(left, top + 2, right, bottom - 2, kHoverFillColour);
      DrawPlainQuad(left, top + 2, right, top + 4, kHoverEdgeColour);
      DrawPlainQuad(left, bottom - 4, right, bottom - 2, kHoverEdgeColour);
    }
    const float middle = (top + bottom) / 2;
    ScreenQuad mark;
    BuildScreenQuad(mark, 255, left + 3, middle - kChoiceMarkSize / 2, left + 3 + kChoiceMarkSize,
                    middle + kChoiceMarkSize / 2, 0, 0, 64, 64);
    DrawScreenQuad(mark, g_pClickTexture.get());
  }
}

std::string_view ShownPage() {
  const int length = std::clamp(g_scriptPos, 0, kScriptWindowBytes);
  return {reinterpret_cast<const char*>(g_scriptWindow), static_cast<size_t>(length)};
}

// Lines down to the last one that shows anything; the 0 bytes of the fill and a
// trailing line feed draw nothing and need no ground.
int InkedLineCount(std::string_view page) {
  int line = 0;
  int inkedLines = 0;
  for (const char c : page) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == '\n') {
      ++line;
    } else if (byte > ' ' && byte != 0x7F) {
      inkedLines = line + 1;
    }
  }
  return inkedLines;
}

// The text-back picture under the lines written so far, so white text stays
// legible over pictures and the bright field; it grows with the page.
void DrawTextBack(std::string_view page) {
  const int lines = InkedLineCount(page);
  if (!g_pTextBackTexture || lines == 0) return;
  ScreenQuad band;
  BuildScreenQuad(band, kTextBackAlpha, static_cast<float>(kTextRect.left - kTextBackSideMargin),
                  static_cast<float>(kTextRect.top - kTextBackTopMargin),
                  static_cast<float>(kTextRect.right + kTextBackSideMargin),
                  static_cast<float>(kTextRect.top + kLineHeight * lines + kTextBackBottomMargin),
                  0, 0, 64, 64);
  DrawScreenQuad(band, g_pTextBackTexture.get());
}

// The page so far, white with a black shadow two pixels right and below.
void DrawPageText(std::string_view page) {
  if (!g_pFont) return;
  g_pFont->DrawText(page, kTextShadowRect, kTextShadowColour);
  g_pFont->DrawText(page, kTextRect, kTextColour);
}

}  // namespace

void PlaceClickIcon() {
  const int column = g_textColumn == 0 ? g_charsPerLine : g_textColumn;
  const auto x = static_cast<float>(kTextRect.left + kDoubleByteCellWidth * column);
  const auto y = static_cast<float>(kTextRect.top + kLineHeight * g_textLine);
  const ScreenVertex& corner = g_clickIcon.corner[0];
  MoveScreenQuad(g_clickIcon, -corner.x, -corner.y, -corner.z);
  MoveScreenQuad(g_clickIcon, x, y, 0);
}

void TestLinks() {
  const LinkSlot* hit = nullptr;
  for (LinkSlot& slot : g_linkSlots) {
    if (slot.active == 0) continue;
    if (TipInside(slot.quad, g_input.pointerX, g_input.pointerY)) {
      slot.hover = 1;
      hit = &slot;
      break;
    }
    slot.hover = 0;
  }
  if (hit != nullptr && g_input.leftDown == 1) ChooseLink(*hit);
}

void DrawScenarioPage(bool withText) {
  const std::string_view page = ShownPage();
  DrawLayers();
  if (!withText) return;
  DrawTextBack(page);
  DrawLinkChoices();
  DrawPageText(page);
  if (g_scriptRunning == 0) DrawScreenQuad(g_clickIcon, g_pClickTexture.get());
}

void DrawCursorSprite() { DrawScreenQuad(g_cursorSprite, g_pCursorTexture.get()); }

void PlaceCursorSprite(int pointerX, int pointerY) {
  const auto left = static_cast<float>(pointerX);
  const auto top = static_cast<float>(pointerY);
  BuildScreenQuad(g_cursorSprite, 255, left, top, left + kCursorSpriteSize, top + kCursorSpriteSize,
                  0, 0, 64, 64);
  KeepScreenQuadInside(g_cursorSprite, g_screenRect.left, g_screenRect.top, g_screenRect.right,
                       g_screenRect.bottom);
}

}  // namespace pelmora
