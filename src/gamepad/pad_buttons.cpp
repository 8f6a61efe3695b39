#include "gamepad/pad_buttons.h"

namespace pelmora {

namespace {

using platform::Key;
using platform::PadButton;

struct ButtonKey {
  PadButton button;
  Key key;
};

constexpr ButtonKey kButtonKeys[] = {
    {PadButton::kA, Key::kSpace},
    {PadButton::kB, Key::kEscape},
    {PadButton::kStart, Key::kEscape},
    {PadButton::kY, Key::kH},
    {PadButton::kX, Key::kA},
    {PadButton::kLeftShoulder, Key::kPageUp},
    {PadButton::kRightShoulder, Key::kCtrl},
};

}  // namespace

std::optional<Key> KeyOfButton(PadButton button) {
  for (const ButtonKey& entry : kButtonKeys) {
    if (entry.button == button) return entry.key;
  }
  return std::nullopt;
}

}  // namespace pelmora
