#include "reader/page_stepping.h"

#include <cstdint>

#include "core/game_clock.h"
#include "core/quit_request.h"
#include "core/scene_numbers.h"
#include "reader/read_state.h"
#include "reader/reader_settings.h"
#include "reader/reader_tools.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_items.h"

namespace pelmora {

namespace {

// The click wait the page stands at.
struct ClickWait {
  bool active = false;
  bool read = false;  // reached in this run or an earlier one before this time
  uint32_t reachedMs = 0;
  int characters = 0;  // written since the previous wait or the page's start
};

struct Stepping {
  ClickWait wait;
  int charactersSinceWait = 0;
  uint32_t pageSerial = 0;
  uint32_t framesAsked = 0;  // frames that could step, for the slow speed
};
Stepping g_stepping;

// More steps than any page has items: an instant page ends at its wait well before.
constexpr int kAllTheWay = 4 * kScriptWindowBytes;
constexpr int kFastSteps = 4;

TextSpeed CurrentSpeed() {
  if (Skipping()) return TextSpeed::kInstant;
  const int speed = g_readerChoices.textSpeed;
  return speed >= 0 && speed < kTextSpeedCount ? static_cast<TextSpeed>(speed) : TextSpeed::kNormal;
}

int StepsThisFrame() {
  switch (CurrentSpeed()) {
    case TextSpeed::kSlow:
      return g_stepping.framesAsked++ % 2 == 0 ? 1 : 0;
    case TextSpeed::kNormal:
      return 1;
    case TextSpeed::kFast:
      return kFastSteps;
    case TextSpeed::kInstant:
      return kAllTheWay;
  }
  return 1;
}

bool SkipMayPass(const ClickWait& wait) { return wait.read || g_readerChoices.skipUnread; }

bool MayPassWait() {
  const ClickWait& wait = g_stepping.wait;
  if (!wait.active) return false;
  if (Skipping() && SkipMayPass(wait)) return true;
  return g_readerTools.autoOn && g_gameClock.tickMs - wait.reachedMs >=
                                     AutoWaitMs(wait.characters, g_readerChoices.autoSpeed);
}

void ReachWait(int offset) {
  ClickWait& wait = g_stepping.wait;
  wait.active = true;
  wait.read = offset >= 0 && WaitRead(g_currentScenario, offset);
  wait.reachedMs = g_gameClock.tickMs;
  wait.characters = g_stepping.charactersSinceWait;
  g_stepping.charactersSinceWait = 0;
  if (offset >= 0) MarkWaitRead(g_currentScenario, offset);
}

// One step; false when stepping must stop for this frame.
bool StepOnce() {
  const ScriptItem item = ReadScriptItem(g_scriptWindow, g_scriptPos, g_scriptPageEnd);
  const bool clickWait = item.kind == ItemKind::kTag && item.name == "l";
  const int offset = clickWait ? ScenarioOffsetOf(g_scriptPos) : -1;
  const uint8_t scene = g_frameNo;
  const uint32_t page = g_scriptPageSerial;
  StepScript();
  if (item.kind == ItemKind::kCharacter) ++g_stepping.charactersSinceWait;
  if (clickWait && g_scriptRunning == 0) ReachWait(offset);
  return g_scriptRunning == 1 && g_scriptStopped == 0 && g_frameNo == scene && !g_quitPosted &&
         !g_storyEnded && g_scriptPageSerial == page;
}

}  // namespace

void StepPageForFrame() {
  if (g_readerTools.hidden) return;
  if (g_scriptPageSerial != g_stepping.pageSerial) {
    g_stepping.pageSerial = g_scriptPageSerial;
    g_stepping.charactersSinceWait = 0;
  }
  if (g_scriptRunning == 0 && MayPassWait()) g_scriptRunning = 1;  // as a click would
  if (g_scriptRunning == 1) g_stepping.wait.active = false;
  if (g_scriptRunning == 1 && g_scriptStopped == 0) {
    const int steps = StepsThisFrame();
    for (int i = 0; i < steps; ++i) {
      if (!StepOnce()) break;
    }
  }
  const bool unreadWait =
      g_scriptRunning == 0 && g_stepping.wait.active && !SkipMayPass(g_stepping.wait);
  if (unreadWait || g_scriptStopped == 1 || g_frameNo != kSceneScenario) StopSkipping();
}

bool LinksMayBeChosen() { return !g_readerTools.hidden && !g_readerTools.swallowLeft; }

void ResetPageStepping() { g_stepping = {}; }

}  // namespace pelmora
