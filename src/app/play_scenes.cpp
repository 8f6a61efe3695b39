/*
 * Runs one frame of whichever play scene is current: input and the scene's own logic, the 3D
 * picture, then the 2D pass over it. The order differs by scene: the scenario decodes input before
 * it steps the page, while the field and fishing decode it after the 3D draw. A requested reload
 * is handled last in each scene handler, because it releases the picture slots and changes the
 * scene number.
 */
#include "app/play_scenes.h"

#include "app/frame_loop.h"
#include "app/input.h"
#include "app/play_overlay.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "data/picture_slots.h"
#include "field/day_clock.h"
#include "field/field_scene.h"
#include "fishing/fishing.h"
#include "player_files/autosave.h"
#include "reader/backlog.h"
#include "reader/backlog_view.h"
#include "reader/page_stepping.h"
#include "render/scene3d.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "sound/sound_front_end.h"

namespace pelmora {

namespace {

// F1 reruns the whole loading sequence from the loading picture on.
void ReloadIfRequested() {
  if (!g_reloadRequested) return;
  g_reloadRequested = false;
  ReleasePictureSlots();
  g_frameNo = kSceneLoadingSetup;
}

void KeepMusicUnlessStopped() {
  if (!g_musicStoppedByScript) KeepMusicPlaying();
}

}  // namespace

void SceneScenario() {
  DecodeInput();
  StepPageForFrame();
  if (g_scriptStopped == 1 && LinksMayBeChosen()) TestLinks();
  KeepShownPage(g_sVars[kSysVarDay], g_dayPhase);
  DrawScene3D(CollectSceneWorld());
  DrawScenario2D();
  KeepMusicUnlessStopped();
  ReloadIfRequested();
}

void SceneField() {
  const bool returned = g_lastFrameScene == kSceneScenario || g_lastFrameScene == kSceneFishing;
  // Both clock values are copied before DayClockTick so that the test at the end of the frame can
  // tell whether the phase or its step moved during it.
  const uint32_t phaseChangedAt = g_lastPhaseChange;
  const int32_t phaseStep = g_phaseStep;
  UpdateClickLatch();
  AnimateFieldObjects();
  UpdateCharactersAndPicking();
  DayClockTick();
  DrawScene3D(CollectSceneWorld());
  DecodeInput();
  DrawScenario2D();
  KeepMusicUnlessStopped();
  // Safe points: the whole field frame has run.
  if (returned || g_lastPhaseChange != phaseChangedAt || g_phaseStep != phaseStep) AutosaveGame();
  ReloadIfRequested();
}

void SceneFishing() {
  // The sub-state is read once here, so a change made by one of these handlers is acted on in the
  // next frame.
  switch (g_fishing.subState) {
    case 0:
      FishingWait();
      break;
    case 1:
      FishingReel();
      break;
    case 2:
      FishingCatch();
      break;
    default:
      break;
  }
  DrawScene3D(CollectSceneWorld());
  DecodeInput();
  DrawScenario2D();
  ReloadIfRequested();
}

void DrawHeldPicture() {
  SceneWorld world = CollectSceneWorld();
  // The mark goes on this frame's own copy of the world, so nothing has to be undone when play
  // goes on.
  world.still = true;
  DrawScene3D(world);
  DrawScenario2D();
  KeepMusicUnlessStopped();
}

}  // namespace pelmora
