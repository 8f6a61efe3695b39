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

// Only the pointer's tip chooses: the cursor picture reaches 64 px up and right,
// over the link above the one pointed at. A tip on an edge counts as inside.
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

void DrawHoveredLink() {
  const auto hovered = std::find_if(std::begin(g_linkSlots), std::end(g_linkSlots),
                                    [](const LinkSlot& s) { return s.active && s.hover; });
  if (hovered != std::end(g_linkSlots)) DrawScreenQuad(hovered->quad, g_pSelectBackTexture.get());
}

// The page so far, white with a black shadow two pixels right and below.
void DrawPageText() {
  if (!g_pFont) return;
  const int length = std::clamp(g_scriptPos, 0, kScriptWindowBytes);
  const std::string_view page(reinterpret_cast<const char*>(g_scriptWindow),
                              static_cast<size_t>(length));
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

void DrawScenarioPage() {
  DrawLayers();
  DrawHoveredLink();
  DrawPageText();
  if (g_scriptRunning == 0) DrawScreenQuad(g_clickIcon, g_pClickTexture.get());
}

void DrawCursorSprite() { DrawScreenQuad(g_cursorSprite, g_pCursorTexture.get()); }

void PlaceCursorSprite(int pointerX, int pointerY) {
  const auto left = static_cast<float>(pointerX);
  const auto bottom = static_cast<float>(pointerY);
  BuildScreenQuad(g_cursorSprite, 255, left, bottom - kCursorSpriteSize, left + kCursorSpriteSize,
                  bottom, 0, 0, 64, 64);
  KeepScreenQuadInside(g_cursorSprite, g_screenRect.left, g_screenRect.top, g_screenRect.right,
                       g_screenRect.bottom);
}

}  // namespace pelmora
