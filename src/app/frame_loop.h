#pragma once

#include <cstdint>

#include "core/quit_request.h"
#include "core/system.h"

namespace pelmora {

// 1 while frames may run; 0 while the window is minimised or before it is first shown.
extern int32_t g_active;
// Left and top of the window's outer rectangle.
extern float g_windowPos[2];

void WindowProc(const platform::WindowEvent& event);
// A reload of every resource was asked for; the play scenes act on it at their end.
extern bool g_reloadRequested;
// F1 asks for the reload only when this is set: by the game's --dev option and by
// the headless driver. The reload starts the stay over but keeps the story flags,
// so it is a script author's key, never a player's.
extern bool g_developerKeys;

// The scene the previous frame ran, so a scene can tell that it has just been entered.
extern uint8_t g_lastFrameScene;

// Runs one frame, with the paused picture over it when asked; false ends the loop.
bool RunFrame(bool pausedPicture = false);

enum class LoopPass { kFrameRan, kInactive, kQuit };
// Handles every waiting event, then runs one frame while the window is active;
// once the game has stood still for the player's absence, the one frame that
// shows it is paused.
LoopPass RunLoopPass();
// Loop passes until the quit message: 1 ms pause after a frame, blocking wait while inactive.
void RunMessageLoop();

}  // namespace pelmora
