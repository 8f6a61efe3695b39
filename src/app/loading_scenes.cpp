/*
 * Prepares and shows the loading picture over two frames, each scene setting the number of the
 * next. Setup loads what is needed first, and the draw scene hands over to initialisation.
 */
#include "app/loading_scenes.h"

#include "app/device.h"
#include "app/input.h"
#include "core/data_folder.h"
#include "core/messages.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/services.h"
#include "data/archive.h"
#include "data/text_tables.h"
#include "field/field_scene.h"
#include "scenario/scenario_scene.h"

namespace pelmora {

std::unique_ptr<platform::Texture> g_pNowLoadingTexture;
ScreenQuad g_nowLoadingQuad;

void SceneLoadingSetup() {
  g_pNowLoadingTexture =
      platform::Device().CreateTextureFromFile(DataFilePath(kNowLoadingPath).c_str());
  // A missing picture gives a message but does not stop the loading.
  if (!g_pNowLoadingTexture) {
    ShowMessage("ERROR", "NowLoading.bmp の読み込み失敗");
  }
  BuildScreenQuad(g_nowLoadingQuad, 255, 0, 0, kScreenWidth, kScreenHeight, 0, 0, 64, 64);
  CreateTextFont();
  g_screenRect = {0, 0, kScreenWidth, kScreenHeight};
  // Button levels from the scene before do not carry over.
  g_input.leftDown = g_input.rightDown = g_input.middleDown = 0;
  g_cursorSpriteSize = kLoadingCursorSpriteSize;
  ClearCharacterFlags();
  OpenCombinedFile();
  LoadFishTable();
  g_frameNo = kSceneLoadingDraw;
}

void SceneLoadingDraw() {
  DrawScreenQuad(g_nowLoadingQuad, g_pNowLoadingTexture.get());
  g_frameNo = kSceneInitialise;
  // The draw above uses the raw pointer, so the texture is released only after it.
  g_pNowLoadingTexture.reset();
}

}  // namespace pelmora
