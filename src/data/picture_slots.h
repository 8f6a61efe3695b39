#pragma once

#include <memory>

#include "core/graphics_device.h"

namespace pelmora {

// A picture a script can show with [image], with the size of its source.
struct PictureSlot {
  std::unique_ptr<platform::Texture> texture;
  int width = 0;
  int height = 0;
};

inline constexpr int kPictureSlotCount = 10;
extern PictureSlot g_pictureSlots[kPictureSlotCount];

void ReleasePictureSlots();

}  // namespace pelmora
