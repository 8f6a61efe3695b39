#pragma once

namespace pelmora {

// The player is away while the window has lost the focus or is minimised. With
// pause-when-away on (the default) the game's time and sound then stand still,
// no frame runs, and everything goes on where it was when the player is back.
void NoteWindowFocus(bool focused);
void NoteWindowMinimised(bool minimised);
// Turning it off while away lets the game go on at once.
void SetPauseWhenAway(bool on);
bool GamePausedAway();
void ResetAwayPause();

}  // namespace pelmora
