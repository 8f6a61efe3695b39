/*
 * Holds the pictures that scripts and the catch message show, and fills the catch slot by copying
 * a card.
 */
#include "data/picture_slots.h"

namespace pelmora {

PictureSlot g_pictureSlots[kPictureSlotCount];
PictureSlot g_fishPictures[kFishPictureCount];
PictureSlot g_generalCatchPicture;

void ShowFishPicture(int fishIndex) {
  // The range is tested first, so -1 or 10 does not index the array.
  const bool ownCard = fishIndex >= 0 && fishIndex < kFishPictureCount &&
                       g_fishPictures[fishIndex].texture != nullptr;
  g_pictureSlots[kCatchPictureSlot] = ownCard ? g_fishPictures[fishIndex] : g_generalCatchPicture;
}

void ReleasePictureSlots() {
  for (PictureSlot& slot : g_pictureSlots) slot = PictureSlot{};
  for (PictureSlot& picture : g_fishPictures) picture = PictureSlot{};
  g_generalCatchPicture = PictureSlot{};
}

}  // namespace pelmora
