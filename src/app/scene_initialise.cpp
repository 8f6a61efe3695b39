/*
 * Brings the game from loaded data to its first playable state in a single call. The resource
 * catalogue comes first, then the screen quads, the sounds, the font and the scenario files; after
 * that the variables, the day clock, the player and the first map are set. The scene number is set
 * just before the title or a resumed game opens, so anything that last call changes stands.
 */
#include "app/scene_initialise.h"

#include <iterator>

#include "app/device.h"
#include "app/game_menus.h"
#include "app/late_files.h"
#include "app/notice_line.h"
#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/variables.h"
#include "data/resource_catalogue.h"
#include "data/text_tables.h"
#include "field/field_scene.h"
#include "player_files/autosave.h"
#include "player_files/fish_log.h"
#include "render/effect_compiler.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "sound/sound_files.h"
#include "sound/sound_front_end.h"

namespace pelmora {

namespace {

constexpr int kStartingSysVarCount = 10;
constexpr int kOpeningEventVariable = 1;
constexpr int kFirstMap = 1;

void BuildWholeTextureQuad(ScreenQuad& quad, int alpha, float left, float top, float right,
                           float bottom) {
  BuildScreenQuad(quad, alpha, left, top, right, bottom, 0, 0, 64, 64);
}

// Every layer a script may show a picture on starts as a whole opaque picture.
void BuildScenarioQuads() {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    BuildWholeTextureQuad(g_layers[layer].quad, 255, 202, 0, 821, 896);
    // The quad is ready but the layer starts hidden.
    g_layers[layer].visible = 0;
  }
  const auto left = static_cast<float>(g_screenRect.left);
  const auto top = static_cast<float>(g_screenRect.top);
  const auto size = static_cast<float>(g_cursorSpriteSize);
  // The cursor starts at the top left corner of the screen rectangle, as a square of the cursor's
  // size.
  BuildWholeTextureQuad(g_cursorSprite, 255, left, top, left + size, top + size);
}

constexpr int kFirstMusic = 1;  // the daytime track, whatever the phase

// A file still downloading is loaded when it arrives (late_files.h).
void RegisterSounds() {
  for (int channel = 0; channel < static_cast<int>(std::size(kMusicFiles)); ++channel) {
    if (!IsFileLate(kMusicFiles[channel])) LoadMusic(channel, kMusicFiles[channel]);
  }
  // Asked for after the loop, so that the music files already present have been loaded by then.
  PlayBgm(kFirstMusic);
  for (int slot = 0; slot < static_cast<int>(std::size(kSoundEffectFiles)); ++slot) {
    if (!IsFileLate(kSoundEffectFiles[slot])) LoadSoundEffect(slot, kSoundEffectFiles[slot]);
  }
  // Marked only once both loops have dealt with every file that is not late.
  MarkSoundsRegistered();
}

void BuildClickIconAndLinks() {
  BuildWholeTextureQuad(g_clickIcon, 255, 0, 0, 64, 64);
  // Link quads start about half transparent, 127 out of 255, where the click icon above is opaque.
  for (LinkSlot& slot : g_linkSlots) BuildWholeTextureQuad(slot.quad, 127, 0, 0, 10, 10);
}

}  // namespace

void SceneInitialise() {
  LoadResourceCatalogue(CompileEffects);
  g_currentScenario = 0;
  BuildScenarioQuads();
  SetUpCursorObject();
  BuildClickIconAndLinks();
  BuildFieldHudQuads();
  // This is an event variable, so the clearing of the system variables further down does not undo
  // it.
  g_eVars[kOpeningEventVariable] = 1;

  RegisterSounds();

  CreateTextFont();
  g_charsPerLine = kCharsPerLine;
  LoadScenarioFiles();
  // Every run draws a different sequence.
  SeedGameRandom(g_gameClock.tickMs);
  // Clears indices 0 to 9 only. The catches and the daylight are set after the loop, since any of
  // them that lies in this range would otherwise lose its value.
  for (int i = 0; i < kStartingSysVarCount; ++i) g_sVars[i] = 0;
  g_sVars[kSysVarLastCatch] = g_sVars[kSysVarBestCatch] = 0;  // a new stay has landed nothing
  g_sVars[kSysVarDaylight] = 1;
  ResetDayClock();
  SetUpFieldProjection();
  SetUpPlayer();
  LoadMap(kFirstMap);
  // Must follow LoadMap, so that the objects are settled on the map just loaded.
  SnapObjectsToGround();
  g_frameNo = kSceneField;
  OpenTitleOrResume();
}

}  // namespace pelmora
