#pragma once

#include <cstdint>

#include "render/screen_quad.h"

namespace pelmora {

inline constexpr int kFishingPictureCount = 4;

// The minigame between a cast and its catch. The pictures themselves are the
// catalogue's fishing textures.
struct FishingState {
  ScreenQuad quad;       // where the fishing picture is drawn
  int pictureIndex = 0;  // 0-1 while waiting, 2-3 while reeling
  int subState = 0;      // 0 waiting for a bite, 1 reeling, 2 catch
  float animTime = 0;    // seconds of the last picture change
  float deadline = 0;    // seconds at which the current sub-state ends
  uint8_t hooked = 0;    // a fish bites when the wait ends
  int cursorY = 0;       // pointer y of the previous reeling frame
  int reelCount = 0;     // vertical direction changes while reeling
  float strokeTime = 0;  // seconds of the last counted change, for the gauge's flash
  float biteTime = 0;    // seconds at which the fish took the bait, for its announcement
};

extern FishingState g_fishing;
// 0 waits for an upward stroke, 1 for a downward one; kept from cast to cast.
extern int g_reelDirection;

// Chance in percent of a bite, by day phase: morning, daytime, evening, night, rain.
inline constexpr int kDayPhaseCount = 5;
inline constexpr int BiteChance[kDayPhaseCount] = {90, 40, 80, 0, 0};

// [rodcast]: uses up one cast and starts waiting for a bite.
void StartFishing();
// Told of every catch: the fish's place in the table and its weight.
using CatchObserver = void (*)(int fishIndex, int grams);
void SetCatchObserver(CatchObserver observer);
void FishingWait();
void FishingReel();
// A stroke of a pad's stick, up or down, made between two frames while reeling:
// the next reeling frame counts it under the pointer's rule, after the pointer's own.
void QueueStickStroke(bool upwards);
void FishingCatch();
// The fishing picture, drawn by the 2D pass of the fishing scene.
void DrawFishingOverlay();

// The minigame back to its state at program start.
void ResetFishing();

}  // namespace pelmora
