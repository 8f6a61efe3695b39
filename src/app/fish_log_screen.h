#pragma once

#include "core/system.h"

namespace pelmora {

// The fish log's screen, opened with L in the field: every fish of the table
// with its card, best weight and first day once landed. It holds the game (the
// clock stands still, no scene runs) until L, Escape or a click closes it.
bool FishLogOpen();
// The log's keys; true when the key was one of them and is used up.
bool FishLogKey(platform::Key key);
// The open screen in place of a frame's scene: a click closes it.
void FishLogFrame();
void ResetFishLogScreen();

}  // namespace pelmora
