#pragma once

namespace pelmora {

// Loads every resource and sets up the starting state of the game in one frame.
void SceneInitialise();

}  // namespace pelmora
