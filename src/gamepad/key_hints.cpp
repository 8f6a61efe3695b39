/*
 * Keeps one record of the last input source and words every hint by it when asked, so hints must
 * be rebuilt to follow a change of device.
 */
#include "gamepad/key_hints.h"

#include "gamepad/pad_buttons.h"

namespace pelmora {

namespace {

constexpr std::string_view kColon = "\x81\x46";   // ：
constexpr std::string_view kSpacer = "\x81\x40";  // 　

InputSource g_lastInput = InputSource::kKeysAndMouse;

}  // namespace

void NoteInputFrom(InputSource source) { g_lastInput = source; }

bool LastInputFromPad() { return g_lastInput == InputSource::kPad; }

std::string_view KeyHint(platform::Key key, std::string_view keyName) {
  const std::string_view button = ButtonNameFor(key);
  // A key without a pad button keeps its keyboard name even after pad input.
  return LastInputFromPad() && !button.empty() ? button : keyName;
}

std::string HintLine(std::initializer_list<KeyHintPart> parts) {
  std::string line;
  for (const KeyHintPart& part : parts) {
    // Every part adds a colon, so the line is empty only before the first part and no spacer leads
    // or trails.
    if (!line.empty()) line += kSpacer;
    line += KeyHint(part.key, part.keyName);
    line += kColon;
    line += part.action;
  }
  return line;
}

void ResetKeyHints() { g_lastInput = InputSource::kKeysAndMouse; }

}  // namespace pelmora
