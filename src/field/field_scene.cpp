#include "field/field_scene.h"

namespace pelmora {

CursorObject g_cursorObject;

void GroundHeight(Vector3&) {}
void ClearCharacterFlags() {}
void UpdateClickLatch() {}
void AnimateFieldObjects() {}
void UpdateCharactersAndPicking() {}
void DayClockTick() {}
void DrawFieldHud() {}

}  // namespace pelmora
