#pragma once

#include <string_view>

#include "core/system.h"

namespace pelmora {

// A pad event, as the message loop takes it between two frames: a notice when a
// pad comes or goes; the pointer from the left stick and the d-pad, which in the
// field and among a passage's links jumps from one clickable thing to the next;
// the buttons as the keys they stand for; the sticks' strokes while reeling.
void HandlePadEvent(const platform::WindowEvent& event);
// The pointer this frame: the pad's while the pad moved it last, the mouse's
// from the moment the mouse moves.
platform::PointerPosition PointerThisFrame();
// A pad is connected now (as far as the game has been told).
bool PadConnected();
// The player's last input came from a pad: a button, or a stick out of its
// dead zone, after the last key, mouse motion or mouse button.
bool LastInputFromPad();
// A key of the keyboard was pressed (not one a pad button stands for).
void NoteKeyboardInput();
// How a hint names a key: the pad's button for it while the pad was used last,
// else the key's own name as the caller prints it.
std::string_view KeyHint(platform::Key key, std::string_view keyName);
void ResetPadInput();

}  // namespace pelmora
