#include "gamepad/pad_buttons.h"

namespace pelmora {

namespace {

using platform::Key;
using platform::PadButton;

struct ButtonKey {
  PadButton button;
  Key key;
  std::string_view name;
};

// A key's first button is the one hints name.
constexpr ButtonKey kButtonKeys[] = {
    {PadButton::kA, Key::kSpace, "A"},
    {PadButton::kB, Key::kEscape, "B"},
    {PadButton::kStart, Key::kEscape, "START"},
    {PadButton::kY, Key::kH, "Y"},
    {PadButton::kX, Key::kA, "X"},
    {PadButton::kLeftShoulder, Key::kPageUp, "LB"},
    {PadButton::kRightShoulder, Key::kCtrl, "RB"},
};

}  // namespace

std::optional<Key> KeyOfButton(PadButton button) {
  for (const ButtonKey& entry : kButtonKeys) {
    if (entry.button == button) return entry.key;
  }
  return std::nullopt;
}

std::string_view ButtonNameFor(Key key) {
  // Enter does everywhere what Space does, so A stands for both.
  if (key == Key::kEnter) key = Key::kSpace;
  for (const ButtonKey& entry : kButtonKeys) {
    if (entry.key == key) return entry.name;
  }
  return {};
}

}  // namespace pelmora
