#pragma once

namespace pelmora {

// Places the plate and the digit quads of the day and the two counters.
void BuildFieldHudQuads();
// The day and counter display drawn by the 2D pass of the play scenes.
void DrawFieldHud();

}  // namespace pelmora
