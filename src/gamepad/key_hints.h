#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/system.h"

namespace pelmora {

// Where the player's last input came from: hints name the pad's buttons after
// a button or a stick out of its dead zone, and the keys after a key, a mouse
// motion or a mouse button.
enum class InputSource { kKeysAndMouse, kPad };
void NoteInputFrom(InputSource source);
bool LastInputFromPad();

// How a hint names a key: the pad's button for it while the pad was used last,
// else the key's own name as the caller prints it.
std::string_view KeyHint(platform::Key key, std::string_view keyName);

// One part of a hint line: the key, its name as the keyboard's player reads it
// and what it does there (Shift_JIS).
struct KeyHintPart {
  platform::Key key;
  std::string_view keyName;
  std::string_view action;
};
// "Esc：戻る" for each part, the parts apart by a full-width space; the pad's
// buttons in place of the keys while the pad was used last.
std::string HintLine(std::initializer_list<KeyHintPart> parts);

void ResetKeyHints();

}  // namespace pelmora
