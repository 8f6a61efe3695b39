#pragma once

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
void ResetPadInput();

}  // namespace pelmora
