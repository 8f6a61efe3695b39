#include <emscripten.h>

#include <memory>

#include "app/frame_loop.h"
#include "app/game_main.h"
#include "app/game_session.h"
#include "core/event_worker.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "platform/audio/sdl_audio_mixer.h"
#include "platform/web/web_system.h"
#include "player_files/player_folders.h"

namespace {

// Where the page's data package puts the archive, Sound/ and the loading
// picture, and where the page mounts the browser's storage for the player.
constexpr const char* kDataFolder = "/game";
constexpr const char* kPlayerFolder = "/save";

// The page's game lives as long as the page: the browser calls Frame until it ends.
struct PageGame {
  pelmora::platform::WebSystem system;
  std::unique_ptr<pelmora::platform::SoftwareMixer> audio = pelmora::platform::OpenAudioOrSilence();
  // The autosave and the settings share the one folder the page keeps.
  pelmora::GameSession session{
      {{&system, nullptr, audio.get()}, kDataFolder, {kPlayerFolder, kPlayerFolder, false}, false}};
  bool started = false;
};
std::unique_ptr<PageGame> g_game;

void Stop() {
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module.gameEnded) Module.gameEnded();
  });
}

// Tells the page which scene the frame drew and how long it took, for the
// page's own use and for whoever measures it.
void ReportFrame(double ms) {
  const int scene = pelmora::g_frameNo;
  const int inField = pelmora::g_frameNo == pelmora::kSceneField ? 1 : 0;
  EM_ASM(
      {
        if (Module.onGameFrame) Module.onGameFrame($0, $1, $2);
      },
      scene, inField, ms);
}

// One pass of the desktop's message loop each time the browser asks for a frame.
void Frame() {
  if (!g_game->started) {
    // Start-up runs inside the first frame, once the browser's main loop
    // exists: the device sets its frame timing on it.
    g_game->started = true;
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
  pelmora::platform::ServeEventWorkersFromFrameLoop(true);
  g_game = std::make_unique<PageGame>();
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
