#include "app/fish_log_screen.h"
#include "app/game_menus.h"
#include "core/game_hold.h"
#include "platform/text/cp932_text.h"
#include "state/state_dump.h"

namespace pelmora::headless {

namespace {

const char* ScreenName(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::kTitle:
      return "title";
    case ScreenKind::kMenu:
      return "menu";
    case ScreenKind::kSettings:
      return "settings";
    case ScreenKind::kConfirm:
      return "confirm";
  }
  // Reached only by a value outside the enumerators above.
  return "";
}

}  // namespace

void WriteMenuState(JsonWriter& json) {
  const MenuScreen* top = GameMenus().Top();
  json.Key("menu").BeginObject();
  json.Key("open").Bool(top != nullptr);
  if (top != nullptr) {
    json.Key("screen").String(ScreenName(top->kind));
  } else {
    json.Key("screen").Null();
  }
  json.Key("highlight").Int(top != nullptr ? top->highlight : -1);
  json.EndObject();
  json.Key("fishLogOpen").Bool(FishLogOpen());
  json.Key("held").Bool(GameHeld());
  const HeldOverlay* overlay = TopHeldOverlay();
  // The hint line is CP932 and is converted to UTF-8 for the dump; no overlay gives an empty
  // string.
  json.Key("hint").String(overlay != nullptr ? platform::Cp932ToUtf8(overlay->KeyHintLine()).text
                                             : std::string());
}

}  // namespace pelmora::headless
