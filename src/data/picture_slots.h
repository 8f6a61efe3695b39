#pragma once

#include <memory>

#include "core/graphics_device.h"

namespace pelmora {

// A picture a script can show with [image], with the size of its source. A
// slot may share its texture with the catch pictures below.
struct PictureSlot {
  std::shared_ptr<platform::Texture> texture;
  int width = 0;
  int height = 0;
};

inline constexpr int kPictureSlotCount = 10;
extern PictureSlot g_pictureSlots[kPictureSlotCount];

// The catch message shows picture slot 2. Each fish of the table has a card of
// its own, by its place in the table; a fish beyond them gets the general one.
inline constexpr int kCatchPictureSlot = 2;
// The ending's full-screen pictures: the pier at dawn, and the same morning
// with the lake's master landed.
inline constexpr int kEndingPictureSlot = 3;
inline constexpr int kMasterEndingPictureSlot = 4;
inline constexpr int kFishPictureCount = 16;
extern PictureSlot g_fishPictures[kFishPictureCount];
extern PictureSlot g_generalCatchPicture;

// Puts the card of fish `fishIndex` (its place in the fish table) in the catch slot.
void ShowFishPicture(int fishIndex);

void ReleasePictureSlots();

}  // namespace pelmora
