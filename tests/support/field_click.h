#pragma once
// A click on the field at a client pixel, through the game's own picking.
#include <cmath>

#include "app/input.h"
#include "core/scene_numbers.h"
#include "field/day_clock.h"
#include "field/field_geometry.h"
#include "field/field_objects.h"
#include "field/field_records.h"
#include "render/world_objects.h"
#include "scenario/script_state.h"

namespace pelmora::testing {

// Points the cursor where the input decode puts it for this pixel, then runs
// one picking scan with the button held (night: every object answers). The
// passage started, or -1.
inline int ClickFieldAt(float x, float y) {
  g_cursorObject.position =
      PickGround(g_camera.view, g_camera.projection, static_cast<int>(std::lround(x)),
                 static_cast<int>(std::lround(y)));
  GroundHeight(g_cursorObject.position);
  g_characters[0].clickLatch = 1;
  g_dayPhase = kPhaseNight;
  g_frameNo = kSceneField;
  g_currentScenario = -1;
  UpdateCharactersAndPicking();
  return g_frameNo == kSceneScenario ? g_currentScenario : -1;
}

}  // namespace pelmora::testing
