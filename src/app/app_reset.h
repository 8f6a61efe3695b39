#pragma once

namespace pelmora {

// The frame loop's flags, the window position, the loading picture, the page
// font and the mouse back to their state at program start.
void ResetApp();

// Every subsystem back to its state at program start, one reset each; the
// platform in g_services stays. The game session runs it on entry and on exit.
void ResetGame();

}  // namespace pelmora
