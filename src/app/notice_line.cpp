/*
 * Holds a single notice and the game-clock time at which it ends. A new notice replaces the old
 * one and starts the time again, and CurrentNotice alone decides whether the text still shows.
 */
#include "app/notice_line.h"

#include "core/game_clock.h"
#include "core/graphics_device.h"
#include "core/math_types.h"
#include "render/text_font.h"

namespace pelmora {

namespace {

constexpr float kNoticeSeconds = 3.0f;
// Low on the left, clear of the counters and of the page text's last line.
constexpr IntRect kNoticeRect{50, 700, 780, 760};
// The text's rectangle moved 2 pixels right and down. The black copy is drawn first, so the white
// text lies over it.
constexpr IntRect kNoticeShadowRect{52, 702, 782, 762};
constexpr uint32_t kNoticeColour = 0xFFFFFFFF;
constexpr uint32_t kNoticeShadowColour = 0xFF000000;

std::string g_noticeText;
float g_noticeUntil = 0;

}  // namespace

void ShowNotice(std::string_view sjisText) {
  g_noticeText = sjisText;
  g_noticeUntil = g_gameClock.seconds + kNoticeSeconds;
}

std::string_view CurrentNotice() {
  // Shown at 10.0 s, a notice is gone at 13.0 s. The view points into g_noticeText, so it must not
  // be kept across ShowNotice or ResetNotice.
  return g_gameClock.seconds < g_noticeUntil ? std::string_view(g_noticeText) : std::string_view();
}

void DrawNotice() {
  const std::string_view text = CurrentNotice();
  if (text.empty() || !g_pFont) return;
  g_pFont->DrawText(text, kNoticeShadowRect, kNoticeShadowColour);
  g_pFont->DrawText(text, kNoticeRect, kNoticeColour);
}

void ResetNotice() {
  g_noticeText.clear();
  g_noticeUntil = 0;
}

}  // namespace pelmora
