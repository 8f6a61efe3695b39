#pragma once

#include <string>

#include "core/system.h"

namespace pelmora {

// An overlay the player opens over the game: a menu, the backlog, the fish log.
// While one is open the game is held: the game's clocks stand still (the day
// clock, the fishing wait and reel time, the light and smoke blends, the
// water), no scene handler runs, the held picture is drawn under the overlay
// and the music plays on.
class HeldOverlay {
 public:
  virtual ~HeldOverlay() = default;
  // One frame over the held picture: reads the device's buttons
  // (g_input.deviceMouse) and the pointer, acts and draws itself.
  virtual void RunHeldFrame() = 0;
  // A key pressed while this overlay is on top; true when it used the key,
  // which then reaches nothing else.
  virtual bool HandleHeldKey(platform::Key key) = 0;
  // The line of keys it shows at its edge (how to go back, to scroll), naming
  // the pad's buttons while the pad was used last; Shift_JIS.
  virtual std::string KeyHintLine() const = 0;
};

// Opens the overlay on top of any already open. The buttons down at that moment
// belong to it: the game sees them up until they are released.
void HoldGame(HeldOverlay& overlay);
// Closes the overlay (wherever it is among the open ones); the game runs again
// once none is open. The buttons still down belong to the closed overlay, so the
// press that closed it never turns a page, picks a link or opens an object.
void ReleaseGame(HeldOverlay& overlay);
bool GameHeld();
// The overlay that gets the frames and the keys; null while the game runs.
HeldOverlay* TopHeldOverlay();
// Every overlay closed without running the game a frame (a new session).
void ResetGameHold();

// Marks the buttons now down in g_input.deviceMouse as the overlays' own.
void ClaimPressedButtons();
// The game's view of the mouse: g_input.mouseState is deviceMouse with every
// claimed button up; a claim ends when its button is released.
void ApplyButtonClaims();

}  // namespace pelmora
