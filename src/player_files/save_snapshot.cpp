/*
 * Copies the running game's globals into a SaveRecord and puts them back. The way back is no plain
 * mirror: music, light, rain and smoke are started through their own calls, and flags that belong
 * to them are set afterwards. The order of steps in ApplySave therefore matters.
 */
#include "player_files/save_snapshot.h"

#include <algorithm>
#include <iterator>

#include "core/game_clock.h"
#include "core/game_random.h"
#include "field/day_clock.h"
#include "field/field_records.h"
#include "reader/backlog.h"
#include "render/light_transition.h"
#include "render/render_context.h"
#include "render/render_requests.h"
#include "sound/sound_front_end.h"

namespace pelmora {

SaveRecord CaptureSave() {
  SaveRecord record;
  std::copy(std::begin(g_eVars), std::end(g_eVars), record.eVars.begin());
  std::copy(std::begin(g_sVars), std::end(g_sVars), record.sVars.begin());
  record.dayPhase = g_dayPhase;
  record.phaseStep = g_phaseStep;
  // Kept as a duration, so it can be set against another tick count on loading: a change at 42000
  // seen at tick 50000 stores 8000, and ApplySave at tick 60000 puts the change at 52000.
  record.phaseElapsedMs = g_gameClock.tickMs - g_lastPhaseChange;
  record.randomState = g_gameRandomState;
  record.requestedMusic = g_requestedMusic;
  record.musicStoppedByScript = g_musicStoppedByScript;
  const RenderContext& rc = g_renderContext;
  // Rain that is dying out counts as no rain: a filled pool with rainStopping set is saved as rain
  // 0 and rain_stopping 1.
  record.rain = !rc.rainPool.empty() && !rc.rainStopping ? 1 : 0;
  record.rainStopping = rc.rainStopping ? 1 : 0;
  const SmokeRamp& ramp = rc.smokeRamp;
  // During a ramp the pool is still on its way, so the count it is heading for is saved.
  record.smokeCount = ramp.active ? ramp.targetCount : static_cast<int32_t>(rc.smokePool.size());
  record.lightPreset = g_lightPreset;
  record.waterStep = rc.waterStep;
  for (int i = 0; i < kMapEntityCount; ++i) {
    record.entityYaw[i] = g_mapEntities[i].yaw;
    record.entityPulse[i] = g_mapEntities[i].animCounter;
  }
  record.cursorYaw = g_cursorObject.yaw;
  record.backlog = BacklogPages();
  return record;
}

void ApplySave(const SaveRecord& record) {
  std::copy(record.eVars.begin(), record.eVars.end(), std::begin(g_eVars));
  std::copy(record.sVars.begin(), record.sVars.end(), std::begin(g_sVars));
  g_dayPhase = record.dayPhase;
  g_phaseStep = record.phaseStep;
  g_lastPhaseChange = g_gameClock.tickMs - record.phaseElapsedMs;
  if (record.musicStoppedByScript != 0) {
    StopBgm();
  } else {
    PlayBgm(record.requestedMusic);
  }
  // The light stands at the saved preset at once: a blend from itself to itself.
  g_lightPreset = record.lightPreset;
  QueueLightTransition(g_lightPreset);
  // Streaks still dying when the game was saved are not brought back.
  if (record.rain != 0) StartRain();
  // Set after StartRain, so the saved flag is what stands.
  g_renderContext.rainStopping = record.rainStopping != 0;
  SetSmokeCount(record.smokeCount);
  g_renderContext.smokeRamp.active = false;
  g_renderContext.waterStep = record.waterStep;
  for (int i = 0; i < kMapEntityCount; ++i) {
    g_mapEntities[i].yaw = record.entityYaw[i];
    g_mapEntities[i].animCounter = record.entityPulse[i];
  }
  g_cursorObject.yaw = record.cursorYaw;
  RestoreBacklog(record.backlog);
  // Rain and smoke draw their particles from the generator: it is put back last.
  g_gameRandomState = record.randomState;
}

}  // namespace pelmora
