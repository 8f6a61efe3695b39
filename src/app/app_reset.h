#pragma once

namespace pelmora {

// The frame loop's flags, the window position, the loading picture, the page
// font and the mouse back to their state at program start.
void ResetApp();

// Every subsystem back to its state at program start, one reset each; the
// platform in g_services stays. Tests start and end every case with it.
void ResetGame();

}  // namespace pelmora
