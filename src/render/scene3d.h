#pragma once

namespace pelmora {

// Draws the 3D world of the play scenes.
void DrawScene3D();

}  // namespace pelmora
