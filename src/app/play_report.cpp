#include "app/play_report.h"

#include "core/game_hold.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "field/day_clock.h"
#include "fishing/fishing.h"
#include "gamepad/key_hints.h"

namespace pelmora {

PlayReport CurrentPlayReport() {
  PlayReport report;
  report.scene = g_frameNo;
  report.day = g_sVars[kSysVarDay];
  report.dayPhase = g_dayPhase;
  // The title and the menus hold the field: their frames are not the field's.
  report.inField = g_frameNo == kSceneField && !GameHeld();
  report.reeling = g_frameNo == kSceneFishing && g_fishing.subState == 1;
  report.reelStrokes = report.reeling ? g_fishing.reelCount : 0;
  report.reelGoingUp = report.reeling && g_reelDirection == 1;
  report.lastInputFromPad = LastInputFromPad();
  return report;
}

}  // namespace pelmora
