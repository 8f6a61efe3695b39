#pragma once

namespace pelmora {

// What the last frame showed, for whoever watches the game from outside it
// (the page around it, a test driving the page): the scene and, while a fish
// is on the line, the strokes reeled so far; the day and its phase the game stands in;
// whether the player's last input came from a pad, so that the page's own help
// names the pad's buttons as the game's hints do.
struct PlayReport {
  int scene = 0;
  int day = 0;
  int dayPhase = 0;
  bool inField = false;
  bool reeling = false;
  int reelStrokes = 0;
  bool reelGoingUp = false;  // the last stroke went up: the next turn is downwards
  bool lastInputFromPad = false;
};
PlayReport CurrentPlayReport();

}  // namespace pelmora
