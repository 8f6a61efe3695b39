#pragma once

#include <cstdint>

#include "core/math_types.h"
#include "render/scene3d.h"

namespace pelmora {

// The 3D cursor that follows the ground point under the pointer.
struct CursorObject {
  Vector3 position;
};
extern CursorObject g_cursorObject;

// Ground height under a position; leaves y unchanged where there is no ground.
void GroundHeight(Vector3& position);
// Marks the three field characters as unused.
void ClearCharacterFlags();

void UpdateClickLatch();
void AnimateFieldObjects();
void UpdateCharactersAndPicking();
void DayClockTick();
// The day and counter display drawn by the 2D pass.
void DrawFieldHud();

// 0 morning, 1 daytime, 2 evening, 3 night, 4 rain; also the phase's music
// channel and light preset.
extern int32_t g_dayPhase;

// The terrain and the objects to draw this frame (no cursor in the fishing scene).
SceneWorld CollectSceneWorld();

}  // namespace pelmora
