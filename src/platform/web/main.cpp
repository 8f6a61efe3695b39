#include <emscripten.h>
#include <unistd.h>

#include <memory>

#include "app/frame_loop.h"
#include "app/game_main.h"
#include "core/event_worker.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "platform/audio/sdl_audio_mixer.h"
#include "platform/web/web_system.h"

namespace {

// Where the page's data package puts the archive, Sound/ and the loading picture.
constexpr const char* kDataFolder = "/game";

std::unique_ptr<pelmora::platform::WebSystem> g_system;
std::unique_ptr<pelmora::platform::SoftwareMixer> g_audio;
bool g_started = false;

void Stop() {
  emscripten_cancel_main_loop();
  EM_ASM({
    if (typeof Module.gameEnded == = "function") Module.gameEnded();
  });
}

// Tells the page which scene the frame drew and how long it took, for the
// page's own use and for whoever measures it.
void ReportFrame(double ms) {
  const int scene = pelmora::g_frameNo;
  const int inField = pelmora::g_frameNo == pelmora::kSceneField ? 1 : 0;
  EM_ASM(
      {
        if (typeof Module.onGameFrame == = "function") Module.onGameFrame($0, $1, $2);
      },
      scene, inField, ms);
}

// One pass of the desktop's message loop each time the browser asks for a frame.
void Frame() {
  if (!g_started) {
    // Start-up runs inside the first frame, once the browser's main loop
    // exists: the device sets its frame timing on it.
    g_started = true;
    if (!pelmora::StartUp()) {
      Stop();
      return;
    }
  }
  // The music streams refill here: a page has no threads to do it.
  pelmora::platform::ServeEventWorkers();
  const double start = emscripten_get_now();
  const pelmora::LoopPass pass = pelmora::RunLoopPass();
  if (pass == pelmora::LoopPass::kQuit) {
    pelmora::ShutDown();
    Stop();
    return;
  }
  if (pass == pelmora::LoopPass::kFrameRan) ReportFrame(emscripten_get_now() - start);
}

}  // namespace

int main() {
  if (chdir(kDataFolder) != 0) {
    EM_ASM({ console.error("the game data is missing from the page"); });
    return 1;
  }
  g_system = std::make_unique<pelmora::platform::WebSystem>();
  pelmora::platform::g_services.system = g_system.get();
  pelmora::platform::ServeEventWorkersFromFrameLoop(true);
  // Without an audio device the mixer stays silent and its streams stand still.
  g_audio = pelmora::platform::SdlAudioMixer::Open();
  if (!g_audio)
    g_audio = std::make_unique<pelmora::platform::SoftwareMixer>(pelmora::platform::kMixingRate);
  pelmora::platform::g_services.audio = g_audio.get();
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
