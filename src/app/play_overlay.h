#pragma once

namespace pelmora {

// The 2D pass of the play scenes: the scenario page, the fishing picture, the HUD
// and, in the scenario scene, the cursor on top.
void DrawScenario2D();

}  // namespace pelmora
