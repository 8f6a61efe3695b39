#include "field/field_scene.h"

namespace pelmora {

CursorObject g_cursorObject;
int32_t g_dayPhase = 3;

void GroundHeight(Vector3&) {}
void ClearCharacterFlags() {}
void UpdateClickLatch() {}
void AnimateFieldObjects() {}
void UpdateCharactersAndPicking() {}
void DayClockTick() {}
void DrawFieldHud() {}
SceneWorld CollectSceneWorld() { return {}; }

}  // namespace pelmora
