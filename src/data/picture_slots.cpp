#include "data/picture_slots.h"

namespace pelmora {

PictureSlot g_pictureSlots[kPictureSlotCount];

void ReleasePictureSlots() {
  for (PictureSlot& slot : g_pictureSlots) slot = PictureSlot{};
}

}  // namespace pelmora
