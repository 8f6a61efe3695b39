#pragma once

#include "core/system.h"

namespace pelmora::platform {

// Where the game picture lies in a window area, in that area's units.
struct FitRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The largest rectangle of the game picture's shape centred in an area of the
// given size; what is left over on two sides stays as bars.
FitRect FitPicture(int areaWidth, int areaHeight);

// A position in a window area of the given size, as a pixel of the game
// picture shown in it. Positions over the bars lie outside 0..1023 × 0..767.
PointerPosition ToGamePixels(PointerPosition inArea, int areaWidth, int areaHeight);

// The window's first size: the game's own size, or smaller with the same shape
// when the usable desktop is smaller than that.
struct WindowSize {
  int width = 0, height = 0;
};
WindowSize InitialWindowSize(int usableWidth, int usableHeight);

}  // namespace pelmora::platform
