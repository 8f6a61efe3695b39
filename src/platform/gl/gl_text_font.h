#pragma once

#include <memory>

#include "platform/graphics_device.h"

namespace pelmora::platform {

class GlDevice;

std::unique_ptr<TextFont> CreateGlTextFont(GlDevice& device, const FontDesc& desc);

}  // namespace pelmora::platform
