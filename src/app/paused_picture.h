#pragma once

namespace pelmora {

// Once the game stands still because the player is away, one last frame is
// drawn with the time held: the scene as it stood, dimmed, and 「一時停止中」,
// so the window says it waits. True when that frame is still to be drawn.
bool PausedPictureDue();
void NotePausedPictureDrawn();
// Drawn over a frame's 2D pass while the paused picture is due.
void DrawPausedPicture();
// Back in play: the next absence shows the picture again.
void ResetPausedPicture();

}  // namespace pelmora
