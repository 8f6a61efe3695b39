#pragma once

#include <cstdint>

#include "core/math_types.h"
#include "data/text_tables.h"
#include "render/screen_quad.h"

namespace pelmora {

inline constexpr int kScriptWindowBytes = 2048;
inline constexpr int kLayerCount = 10;
inline constexpr int kLinkSlotCount = 10;
inline constexpr int kLinkLabelBytes = 256;

// The page being shown: its text is always window bytes 0 .. g_scriptPos - 1.
extern int g_currentScenario;
// Set by [end]: the story is over and the game quits.
extern bool g_storyEnded;
extern const char* g_pScriptSource;
extern uint8_t g_scriptWindow[kScriptWindowBytes];
extern int g_scriptPos;
extern int g_scriptSkipCount;
extern int g_textColumn;
extern int g_textLine;
extern int g_charsPerLine;

// A picture shown by [image] on one of the ten layers; layer 9 lies on top.
struct PictureLayer {
  ScreenQuad quad;
  int picture = 0;
  uint8_t visible = 0;
};

// A clickable choice made by [link]: its rectangle, highlight and target label.
struct LinkSlot {
  ScreenQuad quad;
  char label[kLinkLabelBytes] = {};
  uint8_t active = 0;
  uint8_t hover = 0;
};

extern PictureLayer g_layers[kLayerCount];
extern LinkSlot g_linkSlots[kLinkSlotCount];
extern int g_linkCount;
extern ScreenQuad g_clickIcon;

// Where page text starts and how it is laid out.
inline constexpr IntRect kTextRect{50, 200, 974, 718};
inline constexpr IntRect kTextShadowRect{52, 202, 976, 720};
inline constexpr int kDoubleByteCellWidth = 36;
inline constexpr int kLineHeight = 45;
// Double-byte characters a page line holds, which g_charsPerLine is set to at start-up.
inline constexpr int kCharsPerLine =
    (kTextRect.right - kTextRect.left) / (kDoubleByteCellWidth / 2) / 2;

}  // namespace pelmora
