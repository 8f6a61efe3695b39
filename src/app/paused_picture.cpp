/*
 * Draws the dimmed picture with its words for a game paused by the player's absence, and remembers
 * that it was shown. Drawing does not set that mark; NotePausedPictureDrawn does.
 */
#include "app/paused_picture.h"

#include <cstdint>

#include "app/away_pause.h"
#include "core/graphics_device.h"
#include "core/math_types.h"
#include "render/screen_quad.h"
#include "render/text_font.h"

namespace pelmora {

namespace {

constexpr uint32_t kDimColour = 0xA0000000;
constexpr char kPausedWords[] = "\x88\xEA\x8E\x9E\x92\xE2\x8E\x7E\x92\x86";  // 一時停止中
constexpr IntRect kWordsRect{422, 360, 1024, 420};
// Two pixels right of and below the words, and drawn before them so that they lie on top.
constexpr IntRect kWordsShadowRect{424, 362, 1026, 422};
constexpr uint32_t kWordsColour = 0xFFFFFFFF;
constexpr uint32_t kWordsShadowColour = 0xFF000000;

bool g_pausedPictureDrawn = false;

}  // namespace

bool PausedPictureDue() { return GamePausedAway() && !g_pausedPictureDrawn; }

void NotePausedPictureDrawn() { g_pausedPictureDrawn = true; }

void DrawPausedPicture() {
  DrawPlainQuad(0, 0, 1024, 768, kDimColour);
  // Without a font only the dimming appears.
  if (!g_pFont) return;
  g_pFont->DrawText(kPausedWords, kWordsShadowRect, kWordsShadowColour);
  g_pFont->DrawText(kPausedWords, kWordsRect, kWordsColour);
}

void ResetPausedPicture() { g_pausedPictureDrawn = false; }

}  // namespace pelmora
