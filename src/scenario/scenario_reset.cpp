/*
 * Writes zero, null or default values straight into the globals that the script engine and the
 * scenario scene share.
 */
#include "scenario/scenario_reset.h"

#include <algorithm>
#include <iterator>

#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"

namespace pelmora {

void ResetScenario() {
  g_currentScenario = 0;
  g_storyEnded = false;
  g_pScriptSource = nullptr;
  g_pScriptSourceEnd = nullptr;
  std::fill(std::begin(g_scriptWindow), std::end(g_scriptWindow), uint8_t{0});
  std::fill(std::begin(g_scriptSourceIndex), std::end(g_scriptSourceIndex), 0);
  // The scene shows as many bytes of the window as this says, so 0 means an empty page.
  g_scriptPos = 0;
  g_scriptSkipCount = 0;
  g_scriptPageEnd = 0;
  g_scriptPageLimit = PageLimit::kStopped;
  g_scriptPageSerial = 0;
  g_textColumn = 0;
  g_textLine = 0;
  g_charsPerLine = 0;
  std::fill(std::begin(g_layers), std::end(g_layers), PictureLayer{});
  std::fill(std::begin(g_linkSlots), std::end(g_linkSlots), LinkSlot{});
  g_linkCount = 0;
  // DrawScenarioPage draws this icon whenever g_scriptRunning is 0, as it is after the reset; with
  // all corners at zero it covers no pixels.
  g_clickIcon = ScreenQuad{};
  g_scriptRunning = 0;
  g_scriptStopped = 0;
  g_linksPending = 0;
  g_cursorSprite = ScreenQuad{};
  g_cursorSpriteSize = 0;
}

}  // namespace pelmora
