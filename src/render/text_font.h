#pragma once

#include <memory>
#include <string_view>

#include "core/graphics_device.h"

namespace pelmora {

// The font of the page text, created with the device; null when the face is missing.
extern std::unique_ptr<platform::TextFont> g_pFont;

// The pixels the page font takes for a Shift_JIS text: as many half widths as it
// has bytes (a full-width character is two).
inline int TextWidth(std::string_view sjis) {
  return static_cast<int>(sjis.size()) * platform::FontDesc{}.width;
}

}  // namespace pelmora
