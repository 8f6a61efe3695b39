/*
 * Fits the game picture into a window area and maps pointer positions back through the same
 * rectangle. ToGamePixels calls FitPicture itself, so pointer and picture agree as long as both
 * are given the same area size.
 */
#include "platform/window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/screen.h"

namespace pelmora::platform {

FitRect FitPicture(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  // Integer cross-multiplication decides which side limits, so that an area of
  // exactly the game's shape gets no bar at all.
  const int64_t wide = int64_t{areaWidth} * kScreenHeight;
  const int64_t tall = int64_t{areaHeight} * kScreenWidth;
  FitRect rect;
  // For an area of 1920 × 1080 and a game of 1024 × 768, wide is 1474560 and tall 1105920: the
  // height limits, the width is 1105920 / 768 = 1440 and x becomes 240.
  if (wide > tall) {
    rect.height = areaHeight;
    rect.width = static_cast<int>(tall / kScreenHeight);
  } else {
    rect.width = areaWidth;
    rect.height = static_cast<int>(wide / kScreenWidth);
  }
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

PointerPosition ToGamePixels(PointerPosition inArea, int areaWidth, int areaHeight) {
  const FitRect rect = FitPicture(areaWidth, areaHeight);
  if (rect.width == 0 || rect.height == 0) return inArea;
  const auto scale = [](int offset, int extent, int gameExtent) {
    // Rounding down, not towards zero, keeps positions just left of or above the picture outside
    // it: offset -1 at extent 1440 gives -0.71, which has to become -1 and not 0.
    return static_cast<int>(
        std::floor(static_cast<double>(offset) * gameExtent / static_cast<double>(extent)));
  };
  return {scale(inArea.x - rect.x, rect.width, kScreenWidth),
          scale(inArea.y - rect.y, rect.height, kScreenHeight)};
}

WindowSize InitialWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return {kScreenWidth, kScreenHeight};
  // Capping each side at the game's size first keeps the window from starting larger than the
  // game.
  const FitRect fit =
      FitPicture(std::min(usableWidth, kScreenWidth), std::min(usableHeight, kScreenHeight));
  return {fit.width, fit.height};
}

}  // namespace pelmora::platform
