#pragma once

#include <cstdint>

namespace pelmora {

// How fast a page is written out.
enum class TextSpeed : uint8_t {
  kSlow,     // an item every other frame
  kNormal,   // an item a frame
  kFast,     // four items a frame
  kInstant,  // the page up to its next wait at once
};
inline constexpr int kTextSpeedCount = 4;
inline constexpr int kAutoSpeedCount = 5;

// What the reader chose, kept in settings.ini.
struct ReaderChoices {
  int textSpeed = static_cast<int>(TextSpeed::kNormal);  // 0 to 3
  int autoSpeed = 2;                                     // 0 (slowest) to 4, 2 the usual wait
  bool skipUnread = false;                               // skipping passes text never read as well

  bool operator==(const ReaderChoices&) const = default;
};

extern ReaderChoices g_readerChoices;

// The wait auto-advance makes at a click wait after `characters` new characters.
uint32_t AutoWaitMs(int characters, int autoSpeed);

}  // namespace pelmora
