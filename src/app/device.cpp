/*
 * Creates the game window, the graphics device and the text font, and tears them down together.
 * CreateDevice has to succeed before SetupDeviceState and CreateTextFont, which work through the
 * device it stores in g_services. A failed font is only reported, while a failed device also
 * returns false.
 */
#include "app/device.h"

#include "app/loading_scenes.h"
#include "core/messages.h"
#include "core/screen.h"
#include "core/services.h"
#include "core/system.h"
#include "data/picture_slots.h"
#include "data/resource_catalogue.h"
#include "field/field_scene.h"
#include "render/render_context.h"
#include "render/text_font.h"

namespace pelmora {

bool CreateGameWindow() {
  return platform::Sys().CreateGameWindow(kWindowTitle, kScreenWidth, kScreenHeight);
}

bool CreateDevice() {
  platform::g_services.device = platform::Sys().CreateDevice();
  if (platform::g_services.device == nullptr) {
    ShowMessage("ERROR", kDeviceFailureText);
    return false;
  }
  return true;
}

void SetupDeviceState() {
  platform::Device().SetupFixedState();
  CreateRenderTargets();
}

void CreateTextFont() {
  g_pFont = platform::Device().CreateTextFont(platform::FontDesc{});
  if (!g_pFont) ShowMessage("ERROR", "フォントの読み込み失敗");
}

// Textures, models and the font go first, while the window and the device still exist.
void ReleaseDevice() {
  g_pNowLoadingTexture.reset();
  ReleasePictureSlots();
  ReleaseResourceCatalogue();
  DetachFieldModels();
  g_pFont.reset();
  ReleaseRenderResources();
  platform::Sys().DestroyGameWindow();
  platform::g_services.device = nullptr;
}

}  // namespace pelmora
