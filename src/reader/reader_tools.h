#pragma once

#include "core/system.h"

namespace pelmora {

// The reader's switches: skipping (toggled with Tab, or while Ctrl is held),
// auto-advance, and the text window hidden to look at the picture.
struct ReaderToolState {
  bool skipToggled = false;
  bool controlHeld = false;     // a keyboard Ctrl
  bool padControlHeld = false;  // the pad's skip button, sent as a Ctrl key down and up
  bool autoOn = false;
  bool hidden = false;
  // The press that showed the text again or closed the history is the tool's:
  // the left button counts as up for the game until it is let go.
  bool swallowLeft = false;
  uint8_t buttonsWere[3] = {};  // left, right, middle, at the previous mouse read
};
extern ReaderToolState g_readerTools;

bool Skipping();
// Skipping stops (Tab's toggle goes off) at a link choice, an unread click
// wait, fishing and the field; held Ctrl goes on skipping where it can.
void StopSkipping();

// A key pressed in a play scene while no overlay is open; true when it was the
// reader's (a hidden text window is shown again by any key, which does nothing else).
bool HandleReaderKey(platform::Key key);
// A key let go: the pad's skip button ends its skipping.
void HandleReaderKeyUp(platform::Key key);
// Once a frame after the mouse is read, while no overlay is open: Ctrl, the
// wheel, the middle button, and the left button while a tool owns its press;
// the press that shows a hidden text window again is claimed, so it opens nothing.
void TakeReaderMouse();

// What the state dump shows of the tools.
struct ReaderToolsStatus {
  bool skipping = false;
  bool autoOn = false;
  bool hidden = false;
  bool backlogOpen = false;
  int backlogPages = 0;
  int textSpeed = 0;
};
ReaderToolsStatus CurrentReaderToolsStatus();

// The small marks of skipping and auto-advance at the top right.
void DrawReaderMarks();

}  // namespace pelmora
