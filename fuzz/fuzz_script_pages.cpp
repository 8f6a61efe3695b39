// The script engine on arbitrary scenario texts, run through the frame loop as
// a passage runs in the game: the scenario scene steps one item a frame while
// the pointer sweeps the screen and the button goes down now and then, so click
// waits, links and [s] are passed the way a player passes them. Zero bytes split
// the input into scenario files 0, 1, 2..., so jumps between files are reached.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/frame_loop.h"
#include "app/game_session.h"
#include "app/input.h"
#include "app/scene_initialise.h"
#include "core/game_random.h"
#include "core/quit_request.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/variables.h"
#include "data/text_tables.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/null_device.h"
#include "render/text_font.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"

namespace {

using namespace pelmora;

// Enough frames for a few full pages; a page that never ends stops here.
constexpr int kFrames = 3000;
constexpr int kFiles = 4;

void LoadFiles(std::string_view text) {
  for (int file = 0; file < kFiles; ++file) {
    const size_t end = std::min(text.find('\0'), text.size());
    const size_t length = std::min<size_t>(end, kScenarioTextMaxBytes);
    std::memcpy(g_scenarioText[file], text.data(), length);
    g_scenarioText[file][length] = 0;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

// The state a passage starts from after the loading scenes, on a game the
// session has just reset.
void StartAfterLoading() {
  g_active = 1;
  SceneInitialise();
  SeedGameRandom(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int clickPeriod = data[0] % 16 + 2;
  const int sweep = data[1] | 1;
  platform::HeadlessSystem system(10000000,
                                  [] { return std::make_unique<platform::NullDevice>(); });
  const GameSession session({{&system, system.CreateDevice(), nullptr}, {}, {}, false});
  StartAfterLoading();
  LoadFiles(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));

  StartScenarioPassage(0);
  g_scriptRunning = 1;
  g_frameNo = kSceneScenario;
  for (int frame = 0; frame < kFrames && g_frameNo == kSceneScenario && !g_quitPosted; ++frame) {
    system.SetPointer(frame * sweep % 1024, frame * 7 % 768);
    system.SetLeftButton(frame % clickPeriod == 0);
    if (!RunFrame()) break;
    system.AdvanceClocks(16);
  }
  return 0;
}
