#pragma once

namespace pelmora {

void SceneScenario();
void SceneField();
void SceneFishing();
// The frame of a held game: the play scene's picture as it stands, with no
// handler run, while the music plays on.
void DrawHeldPicture();

}  // namespace pelmora
