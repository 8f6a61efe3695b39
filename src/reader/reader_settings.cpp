#include "reader/reader_settings.h"

#include <algorithm>

namespace pelmora {

ReaderChoices g_readerChoices;

namespace {

// A reader's pause: a second and a half, and more for every character to read.
constexpr uint32_t kAutoBaseMs = 1500;
constexpr uint32_t kAutoPerCharacterMs = 60;
// Percent of that pause at each auto speed, slowest first.
constexpr uint32_t kAutoSpeedPercent[kAutoSpeedCount] = {200, 150, 100, 75, 50};

}  // namespace

uint32_t AutoWaitMs(int characters, int autoSpeed) {
  const uint32_t pause =
      kAutoBaseMs + kAutoPerCharacterMs * static_cast<uint32_t>(std::max(0, characters));
  return pause * kAutoSpeedPercent[std::clamp(autoSpeed, 0, kAutoSpeedCount - 1)] / 100;
}

}  // namespace pelmora
