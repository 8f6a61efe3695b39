#pragma once

#include <cstdint>

#include "render/screen_quad.h"

namespace pelmora {

// Flags of the running passage.
extern uint8_t g_scriptRunning;  // set by a press; a page steps while it is 1
extern uint8_t g_scriptStopped;  // waiting on links
extern uint8_t g_linksPending;

// The mouse cursor drawn over the scenario scene: a small arrow whose tip, the
// picture's top-left corner, is the pointer, so it hides little of the text.
extern ScreenQuad g_cursorSprite;
inline constexpr int kCursorSpriteSize = 32;
// The size the cursor sprite is first built with by the loading scenes.
inline constexpr int kLoadingCursorSpriteSize = 48;
extern int g_cursorSpriteSize;

// Moves the click-wait icon to where the page text has got to.
void PlaceClickIcon();
// Hovers the first link under the pointer's tip and chooses it while the left
// button is held.
void TestLinks();
// The scenario scene's pictures, then, unless the reader has hidden the text
// window, the band behind the text, link highlight, page text and click-wait icon.
void DrawScenarioPage(bool withText = true);
// The cursor picture, drawn on top of everything in the scenario scene.
void DrawCursorSprite();
// Places the cursor sprite at the pointer, kept inside the screen.
void PlaceCursorSprite(int pointerX, int pointerY);

}  // namespace pelmora
