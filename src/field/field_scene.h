#pragma once

#include "core/math_types.h"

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

}  // namespace pelmora
