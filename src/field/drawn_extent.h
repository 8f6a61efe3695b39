#pragma once

#include <optional>

#include "field/field_records.h"

namespace pelmora {

// The world box around what is seen of a placed object in this frame: its model's
// vertices as scaled and turned now, or a night fire's flames, above the ground at
// its foot. Nothing for an object that draws nothing (a model that failed to load).
std::optional<CollisionBox> DrawnBox(const MapEntity& entity);

}  // namespace pelmora
