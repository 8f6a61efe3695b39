#pragma once

#include "field/field_records.h"

namespace pelmora {

// Marks the three field characters as unused.
void ClearCharacterFlags();
// The 3D cursor with the cursor model (normals recomputed), shown from now on.
void SetUpCursorObject();
// The player in slot 0: an invisible box resting at (25, 14).
void SetUpPlayer();
// Puts every placed object except water on the ground.
void SnapObjectsToGround();

// The object under the pointer that a click would open, as the last picking scan
// found it; null when there is none.
extern const MapEntity* g_pointedEntity;

// The field's per-frame updates, in this order.
void UpdateClickLatch();
void AnimateFieldObjects();
void UpdateCharactersAndPicking();

// Whether a click on the object starts its passage now.
bool AnswersClick(const MapEntity& entity);
// Whether a hovered object stops the picking scan; a held click on a question
// mark or rod, or on a night fire at night, starts the object's passage.
bool ActivateEntity(const MapEntity& entity);

}  // namespace pelmora
