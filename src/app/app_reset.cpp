/*
 * Puts the program's global state back to its start values by plain assignment and one reset call
 * per module, with ResetGame working from the app layer down through play, rendering, sound and
 * data to the core, so that code using a lower layer is reset before that layer.
 */
#include "app/app_reset.h"

#include "app/away_pause.h"
#include "app/fish_log_screen.h"
#include "app/frame_loop.h"
#include "app/game_menus.h"
#include "app/input.h"
#include "app/late_files.h"
#include "app/loading_scenes.h"
#include "app/notice_line.h"
#include "app/pad_input.h"
#include "app/paused_picture.h"
#include "core/core_reset.h"
#include "data/data_reset.h"
#include "field/field_scene.h"
#include "fishing/fishing.h"
#include "player_files/autosave.h"
#include "player_files/fish_log.h"
#include "player_files/player_settings.h"
#include "reader/reader_reset.h"
#include "render/render_context.h"
#include "render/text_font.h"
#include "scenario/scenario_reset.h"
#include "sound/sound_reset.h"

namespace pelmora {

void ResetApp() {
  g_active = 0;
  g_windowPos[0] = g_windowPos[1] = 0;
  g_reloadRequested = false;
  g_lastFrameScene = 0;
  ResetGameMenus();
  ResetAutosave();
  ResetLateFiles();
  ResetNotice();
  ResetAwayPause();
  ResetPausedPicture();
  ResetFishLogScreen();
  ResetFishLog();
  ResetPlayerSettings();
  // Resetting an empty pointer does nothing, so this also works when the loading picture or the
  // font was never created.
  g_pNowLoadingTexture.reset();
  g_nowLoadingQuad = ScreenQuad{};
  g_pFont.reset();
  ReleaseInput();
  ResetPadInput();
}

void ResetGame() {
  ResetApp();
  ResetFishing();
  ResetField();
  ResetReader();
  ResetScenario();
  ReleaseRenderResources();
  ResetRender();
  ResetSound();
  ResetData();
  ResetCore();
}

}  // namespace pelmora
