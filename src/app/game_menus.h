#pragma once

#include "menus/menu_overlay.h"

namespace pelmora {

// The menus of this game, wired to its saves, settings and scenes.
MenuOverlay& GameMenus();

// Whether a start shows the title: the game's does, the headless driver's only
// with --title; --new-game never does.
extern bool g_titleScreen;
// The page's menus: no 終了, and full screen is the browser's.
void UsePageMenus();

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
