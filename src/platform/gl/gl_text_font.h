#pragma once

#include <memory>

#include "core/graphics_device.h"

namespace pelmora::platform {

class GlDevice;

// Glyphs are cached in a square atlas of this many pixels a side; several hundred
// fit at the game's size, more than a page uses.
inline constexpr int kDefaultGlyphAtlasSize = 1024;

// Shift-JIS text drawn with the game's Gothic face through the device's screen
// quads. Null, with the reason logged, when no usable face is installed.
std::unique_ptr<TextFont> CreateGlTextFont(GlDevice& device, const FontDesc& desc,
                                           int atlasSize = kDefaultGlyphAtlasSize);

}  // namespace pelmora::platform
