#pragma once

namespace pelmora {

void SceneScenario();
void SceneField();
void SceneFishing();
// A frame while the history holds the game: the history and the music alone.
void DrawHeldGame();

}  // namespace pelmora
