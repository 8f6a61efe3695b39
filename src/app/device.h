#pragma once

#include <memory>

#include "core/graphics_device.h"
#include "core/version.h"

namespace pelmora {

inline constexpr const char* kWindowTitle = "Pelmora\u3000ver." PELMORA_VERSION;
// The device failure's message, with what the machine lacks; one line, as
// every message is one line of the headless driver's messages.txt.
inline constexpr const char* kDeviceFailureText =
    "DirectXデバイス生成失敗：OpenGL 3.3 が必要です (OpenGL 3.3 is required)";

bool CreateGameWindow();
// False after its message has been shown.
bool CreateDevice();
void SetupDeviceState();
// Replaces the text font; a missing font face is reported and text is then not drawn.
void CreateTextFont();
void ReleaseDevice();

}  // namespace pelmora
