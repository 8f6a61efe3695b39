#pragma once

#include "core/system.h"

namespace pelmora {

// The history on screen, an overlay that holds the game: its clock stands
// still and no scene runs; only the music plays on. The press that closes it
// is its own.
bool BacklogOpen();
// Opens it at the newest page.
void OpenBacklog();
void CloseBacklog();
// Escape closes it; PageUp/PageDown move a screenful, the arrows a line. True
// for every key but the volume keys, which go on working.
bool HandleBacklogKey(platform::Key key);
// The wheel scrolls (down past the newest page closes), a right click closes, a
// drag with the left button pulls the pages.
void TakeBacklogMouse(const platform::MouseState& mouse, bool rightPressed, int pointerY);
// Pixels scrolled up from the newest page.
int BacklogScroll();
void DrawBacklog();
void ResetBacklogView();

}  // namespace pelmora
