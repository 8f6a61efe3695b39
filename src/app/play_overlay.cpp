/*
 * Draws the 2D layers of a play frame from back to front: the scenario page or the fishing
 * picture, the HUD, the notice, the reader's marks, and in the scenario scene the cursor last, so
 * that no other layer covers it.
 */
#include "app/play_overlay.h"

#include "app/notice_line.h"
#include "core/graphics_device.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "field/field_scene.h"
#include "fishing/fishing.h"
#include "reader/reader_tools.h"
#include "scenario/scenario_scene.h"

namespace pelmora {

void DrawScenario2D() {
  platform::Device().SetFvf(platform::kFvfScreenVertex);
  const bool scenario = g_frameNo == kSceneScenario;
  if (scenario) DrawScenarioPage(!g_readerTools.hidden);
  if (g_frameNo == kSceneFishing) DrawFishingOverlay();
  DrawFieldHud();
  DrawNotice();
  DrawReaderMarks();
  if (scenario) DrawCursorSprite();
}

}  // namespace pelmora
