#pragma once

#include "core/system.h"

namespace pelmora {

// The fish log's screen, opened with L in the field or from the game menu:
// every fish of the table with its card, best weight and first day once
// landed. An overlay that holds the game until L, Escape or a click closes it;
// the closing press is its own.
bool FishLogOpen();
// From the game menu, over any play scene.
void OpenFishLog();
// L in the field opens it; true when the key was used up.
bool FishLogKey(platform::Key key);
// Closed without releasing the game; the hold is reset beside it.
void ResetFishLogScreen();

}  // namespace pelmora
