/*
 * Resets the core globals one by one, by assignment or through their own reset functions, and
 * leaves the scene number at the loading setup.
 */
#include "core/core_reset.h"

#include "core/game_clock.h"
#include "core/game_hold.h"
#include "core/game_random.h"
#include "core/input_state.h"
#include "core/messages.h"
#include "core/quit_request.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/variables.h"

namespace pelmora {

void ResetCore() {
  g_frameNo = kSceneLoadingSetup;
  g_screenRect = IntRect{};
  ResetGameHold();
  g_input = InputState{};
  g_quitPosted = false;
  // The fixed start state makes the random sequence repeatable after a reset.
  SeedGameRandom(kGameRandomStartState);
  ResetVariables();
  ResetGameClock();
  ResetMessages();
}

}  // namespace pelmora
