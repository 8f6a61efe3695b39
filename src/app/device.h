#pragma once

#include <memory>

#include "core/graphics_device.h"
#include "core/version.h"

namespace pelmora {

inline constexpr const char* kWindowTitle = "Pelmora\u3000ver." PELMORA_VERSION;

bool CreateGameWindow();
// False after its message has been shown.
bool CreateDevice();
void SetupDeviceState();
// Replaces the text font; a missing font face is reported and text is then not drawn.
void CreateTextFont();
void ReleaseDevice();

}  // namespace pelmora
