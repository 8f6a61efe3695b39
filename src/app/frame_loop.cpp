#include "app/frame_loop.h"

#include "app/away_pause.h"
#include "app/fish_log_screen.h"
#include "app/game_menus.h"
#include "app/input.h"
#include "app/loading_scenes.h"
#include "app/pad_input.h"
#include "app/paused_picture.h"
#include "app/play_scenes.h"
#include "app/scene_initialise.h"
#include "app/settings_keys.h"
#include "core/game_clock.h"
#include "core/game_hold.h"
#include "core/graphics_device.h"
#include "core/messages.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "gamepad/key_hints.h"
#include "menus/menu_drawing.h"
#include "reader/reader_tools.h"
#include "sound/sound_front_end.h"

namespace pelmora {

int32_t g_active = 0;
float g_windowPos[2] = {0, 0};
bool g_reloadRequested = false;
bool g_developerKeys = false;
uint8_t g_lastFrameScene = 0;

namespace {

constexpr uint32_t kClearColour = 0xFF646464;

// Calls the handler of the current scene; false for a scene number the game never stores.
bool DispatchScene() {
  switch (g_frameNo) {
    case kSceneLoadingSetup:
      SceneLoadingSetup();
      SceneLoadingDraw();
      return true;
    case kSceneLoadingDraw:
      SceneLoadingDraw();
      return true;
    case kSceneInitialise:
      SceneInitialise();
      return true;
    case kSceneScenario:
      SceneScenario();
      return true;
    case kSceneField:
      SceneField();
      return true;
    case kSceneFishing:
      SceneFishing();
      return true;
    default:
      ShowMessage("ERROR", "g_frameNoの値が問題です。");
      return false;
  }
}

void HandleKey(platform::Key key) {
  // An open overlay takes the keys it uses; the volume keys work everywhere.
  if (HeldOverlay* overlay = TopHeldOverlay()) {
    if (!overlay->HandleHeldKey(key)) HandleVolumeKey(key);
    return;
  }
  if (FishLogKey(key)) return;
  if (HandleReaderKey(key)) return;
  // Escape opens the game menu: in full screen it is the key players press to
  // leave it, and it must never end the game.
  if (key == platform::Key::kEscape) OpenGameMenu();
  if (key == platform::Key::kF1 && g_developerKeys) g_reloadRequested = true;
  // The keys of the genre: they turn the page and choose the link under the pointer.
  if (key == platform::Key::kSpace || key == platform::Key::kEnter) PressLeftButtonByKey();
  HandleVolumeKey(key);
}

}  // namespace

void WindowProc(const platform::WindowEvent& event) {
  using platform::WindowEventKind;
  switch (event.kind) {
    case WindowEventKind::kClose:
      // Closing destroys the window, whose last message posts the quit.
      PostQuitMessage();
      break;
    case WindowEventKind::kMoved: {
      const platform::PointerPosition pos = platform::Sys().WindowOuterPosition();
      g_windowPos[0] = static_cast<float>(pos.x);
      g_windowPos[1] = static_cast<float>(pos.y);
      break;
    }
    case WindowEventKind::kMinimized:
      g_active = 0;
      NoteWindowMinimised(true);
      break;
    case WindowEventKind::kShown:
      g_active = 1;
      NoteWindowMinimised(false);
      break;
    case WindowEventKind::kFocusLost:
    case WindowEventKind::kFocusGained:
      NoteWindowFocus(event.kind == WindowEventKind::kFocusGained);
      break;
    case WindowEventKind::kKeyDown:
      NoteInputFrom(InputSource::kKeysAndMouse);
      HandleKey(event.key);
      break;
    case WindowEventKind::kPadAdded:
    case WindowEventKind::kPadRemoved:
    case WindowEventKind::kPadButtonDown:
    case WindowEventKind::kPadButtonUp:
    case WindowEventKind::kPadAxis:
      HandlePadEvent(event);
      break;
    case WindowEventKind::kKeyUp:
      HandleReaderKeyUp(event.key);
      break;
    case WindowEventKind::kNone:
      break;
  }
}

bool RunFrame(bool pausedPicture) {
  TakeGameClock();
  PublishMusicState();
  ReadMouse();
  // Under an overlay the wheel and the buttons are its own; a press the
  // reader's tools took opens no menu.
  if (!GameHeld()) {
    TakeReaderMouse();
    if (!GameHeld()) OpenGameMenuOnPress();
  }
  platform::GraphicsDevice& device = platform::Device();
  device.Clear(kClearColour, 1.0f);
  device.BeginScene();
  device.SetFvf(platform::kFvfScreenVertex);
  const uint8_t scene = g_frameNo;
  // The menus, the history and the fish log hold the game: their screens
  // instead of the scene.
  if (HeldOverlay* overlay = TopHeldOverlay()) {
    DrawHeldPicture();
    overlay->RunHeldFrame();
  } else {
    if (!DispatchScene()) return false;
    if (InPlayScene()) DrawMenuMark();
  }
  if (pausedPicture) DrawPausedPicture();
  g_lastFrameScene = scene;
  device.EndScene();
  device.Present();
  return true;
}

LoopPass RunLoopPass() {
  platform::WindowEvent event;
  while (!g_quitPosted && platform::Sys().PollEvent(event)) WindowProc(event);
  if (g_quitPosted) return LoopPass::kQuit;
  if (g_active != 1) return LoopPass::kInactive;
  if (GamePausedAway()) {
    if (!PausedPictureDue()) return LoopPass::kInactive;
    NotePausedPictureDrawn();
    return RunFrame(true) ? LoopPass::kInactive : LoopPass::kQuit;
  }
  ResetPausedPicture();
  return RunFrame(false) ? LoopPass::kFrameRan : LoopPass::kQuit;
}

void RunMessageLoop() {
  for (;;) {
    switch (RunLoopPass()) {
      case LoopPass::kQuit:
        return;
      case LoopPass::kFrameRan:
        platform::Sys().Sleep(1);
        break;
      case LoopPass::kInactive:
        // Waits for an event instead of polling, so an inactive game does not spin.
        platform::Sys().WaitEvent();
        break;
    }
  }
}

}  // namespace pelmora
