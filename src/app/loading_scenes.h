#pragma once

#include <memory>

#include "core/graphics_device.h"
#include "render/screen_quad.h"

namespace pelmora {

extern std::unique_ptr<platform::Texture> g_pNowLoadingTexture;
extern ScreenQuad g_nowLoadingQuad;

inline constexpr const char* kNowLoadingPath = "CG/NowLoading.bmp";

// Loads the loading picture, the font, the archive directory and the fish table.
void SceneLoadingSetup();
// Shows the loading picture; the next frame loads everything while it stays on screen.
void SceneLoadingDraw();

}  // namespace pelmora
