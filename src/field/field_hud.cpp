#include "field/field_hud.h"

#include "core/variables.h"
#include "data/resource_catalogue.h"
#include "render/screen_quad.h"

namespace pelmora {

namespace {

// The glyph atlas is 16 columns by three rows; texture coordinates in 64ths.
constexpr float kGlyphWidth = 64.0f / 16.0f;
constexpr float kRowTop[] = {0.0f, 0.33334374f * 64.0f, 0.66667187f * 64.0f};
constexpr float kRowBottom[] = {0.33334374f * 64.0f, 0.66667187f * 64.0f, 64.0f};
constexpr int kCounterADigits = 6;

struct HudQuads {
  ScreenQuad plate;
  ScreenQuad dayGlyph;
  ScreenQuad dayDigits[2];                     // tens, units
  ScreenQuad counterADigits[kCounterADigits];  // highest digit first
  ScreenQuad counterBIcon;
  ScreenQuad counterBSign;
  ScreenQuad counterBDigits[2];  // tens, units
};

HudQuads g_hud;

void BuildGlyph(ScreenQuad& quad, int row, float left, float top, float right, float bottom,
                float uLeft, float uRight) {
  BuildScreenQuad(quad, 255, left, top, right, bottom, uLeft * 64.0f, kRowTop[row], uRight * 64.0f,
                  kRowBottom[row]);
}

// Shows digit d (0-9) of the atlas row the quad was built in.
void ShowDigit(ScreenQuad& quad, int value) {
  const float left = static_cast<float>(value) * kGlyphWidth / 64.0f;
  const float right = static_cast<float>(value + 1) * kGlyphWidth / 64.0f;
  quad.corner[0].u = quad.corner[3].u = left;
  quad.corner[1].u = quad.corner[2].u = right;
}

// Leading zeros are shown; a negative counter (a script may set one) shows the
// digits of its size rather than glyphs from outside the digit columns.
int DigitOf(int value, int divisor) {
  const int digit = (value / divisor) % 10;
  return digit < 0 ? -digit : digit;
}

}  // namespace

void BuildFieldHudQuads() {
  BuildScreenQuad(g_hud.plate, 255, 20, 10, 340, 170, 0, 0, 64, 64);
  BuildGlyph(g_hud.dayDigits[0], 0, 60, 40, 140, 140, 0, 0.0625f);
  BuildGlyph(g_hud.dayDigits[1], 0, 140, 40, 220, 140, 0, 0.0625f);
  BuildGlyph(g_hud.dayGlyph, 0, 220, 40, 300, 140, 0.625f, 0.6875f);
  for (int i = 0; i < kCounterADigits; ++i) {
    // The units stand rightmost; each higher digit 60 px further left.
    const float left = 930.0f - 60.0f * static_cast<float>(kCounterADigits - 1 - i);
    BuildGlyph(g_hud.counterADigits[i], 2, left, 10, left + 70, 70, 0, 0.0625f);
  }
  BuildGlyph(g_hud.counterBIcon, 2, 790, 680, 870, 760, 0.7515625f, 0.8125f);
  BuildGlyph(g_hud.counterBSign, 2, 870, 705, 910, 745, 0.6875f, 0.75f);
  BuildGlyph(g_hud.counterBDigits[0], 1, 910, 680, 960, 760, 0, 0.0625f);
  BuildGlyph(g_hud.counterBDigits[1], 1, 960, 680, 1010, 760, 0, 0.0625f);
}

void DrawFieldHud() {
  const int day = g_sVars[kSysVarDay];
  ShowDigit(g_hud.dayDigits[0], DigitOf(day, 10));
  ShowDigit(g_hud.dayDigits[1], DigitOf(day, 1));
  int divisor = 100000;
  for (ScreenQuad& digit : g_hud.counterADigits) {
    ShowDigit(digit, DigitOf(g_sVars[kSysVarCaughtWeight], divisor));
    divisor /= 10;
  }
  ShowDigit(g_hud.counterBDigits[0], DigitOf(g_sVars[kSysVarCastsLeft], 10));
  ShowDigit(g_hud.counterBDigits[1], DigitOf(g_sVars[kSysVarCastsLeft], 1));

  DrawScreenQuad(g_hud.plate, g_pDateButtonTexture.get());
  const platform::Texture* glyphs = g_pNumTexture.get();
  DrawScreenQuad(g_hud.dayGlyph, glyphs);
  for (const ScreenQuad& digit : g_hud.dayDigits) DrawScreenQuad(digit, glyphs);
  for (const ScreenQuad& digit : g_hud.counterADigits) DrawScreenQuad(digit, glyphs);
  DrawScreenQuad(g_hud.counterBIcon, glyphs);
  DrawScreenQuad(g_hud.counterBSign, glyphs);
  for (const ScreenQuad& digit : g_hud.counterBDigits) DrawScreenQuad(digit, glyphs);
}

}  // namespace pelmora
