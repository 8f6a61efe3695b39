#pragma once

#include "menus/menu_overlay.h"

namespace pelmora {

// The menus of this game, wired to its saves, settings and scenes.
MenuOverlay& GameMenus();

// Whether a start shows the title, as the game's setup says; --new-game never does.
extern bool g_titleScreen;

// At the end of the loading scene: the title over the held field, or straight
// on from the save as before.
void OpenTitleOrResume();
// The field, a passage or fishing: the scenes a menu opens over.
bool InPlayScene();
// Escape, a right click outside fishing, or a press on the corner mark, in a play scene.
void OpenGameMenu();
// Before a frame of a play scene runs: the frame's right press (outside
// fishing) or press on the corner mark opens the menu.
void OpenGameMenuOnPress();
// Every menu closed; which start shows the title and the page's menus stay as
// the executable chose them.
void ResetGameMenus();

}  // namespace pelmora
