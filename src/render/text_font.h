#pragma once

#include <memory>

#include "core/graphics_device.h"

namespace pelmora {

// The font of the page text, created with the device; null when the face is missing.
extern std::unique_ptr<platform::TextFont> g_pFont;

}  // namespace pelmora
