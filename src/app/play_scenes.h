/*
 * One function per play scene, each running a single frame.
 */
#pragma once

namespace pelmora {

void SceneScenario();
void SceneField();
void SceneFishing();

}  // namespace pelmora
