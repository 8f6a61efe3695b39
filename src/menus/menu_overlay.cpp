/*
 * Runs the menus as a stack of screens, where input acts on the last one. Mouse and keys end up in
 * Choose or Adjust, which pass settings to the host and rebuild the screen, while other actions go
 * through Perform. The first screen pushed holds the game, and emptying the stack releases it.
 * Both frame methods share lastButtons_, so a press seen by one is not taken as new by the other.
 */
#include "menus/menu_overlay.h"

#include <utility>

#include "core/input_state.h"
#include "core/services.h"
#include "menus/menu_drawing.h"

namespace pelmora {

namespace {

constexpr uint8_t kLeftButton = 1, kRightButton = 2;

// "フィールドに戻ったところから再開します。": saves are made in the field.
constexpr const char* kResumesFromFieldQuestion =
    "\x83t\x83"
    "B\x81[\x83\x8B\x83h\x82\xC9\x96\xDF\x82\xC1\x82\xBD\x82\xC6\x82\xB1\x82\xEB\x82\xA9"
    "\x82\xE7\x8D\xC4\x8A"
    "J\x82\xB5\x82\xDC\x82\xB7\x81"
    "B";
// "はじめからにしますか？　いまの記録は別のファイルに残ります。"
constexpr const char* kNewGameQuestion =
    "\x82\xCD\x82\xB6\x82\xDF\x82\xA9\x82\xE7\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H\x81@\x82"
    "\xA2\x82\xDC\x82\xCC\x8B"
    "L\x98^\x82\xCD\x95\xCA\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x82\xC9\x8E"
    "c\x82\xE8\x82\xDC\x82\xB7\x81"
    "B";

// Decides whether a choice changes a value in place or goes to Perform. A setting left out of this
// list would reach Perform, whose default case does nothing.
bool IsSetting(MenuAction action) {
  switch (action) {
    case MenuAction::kMusicVolume:
    case MenuAction::kEffectVolume:
    case MenuAction::kMute:
    case MenuAction::kPauseWhenAway:
    case MenuAction::kFullscreen:
    case MenuAction::kTextSpeed:
    case MenuAction::kAutoSpeed:
    case MenuAction::kSkipUnread:
      return true;
    default:
      return false;
  }
}

// The top bit of a button's byte says that it is down.
uint8_t ButtonsOf(const platform::MouseState& mouse) {
  return static_cast<uint8_t>(((mouse.rgbButtons[0] & 0x80) ? kLeftButton : 0) |
                              ((mouse.rgbButtons[1] & 0x80) ? kRightButton : 0));
}

}  // namespace

void MenuOverlay::OpenTitle(const std::optional<SaveSummary>& save) {
  save_ = save;
  // Emptying the stack first makes Push see an opening, so the game is held whatever was open
  // before.
  screens_.clear();
  Push(TitleScreen(save));
}

void MenuOverlay::OpenGameMenu() {
  if (IsOpen()) return;
  Push(GameMenuScreen());
}

void MenuOverlay::OpenOnPress(bool fishing) {
  // The game's view: a press another overlay or the reader's tools claimed opens nothing.
  const uint8_t buttons = ButtonsOf(g_input.mouseState);
  // Down now but not at the last look: from 1 to 3, the new press is 2. A button kept down counts
  // once.
  const auto pressed = static_cast<uint8_t>(buttons & ~lastButtons_);
  lastButtons_ = buttons;
  const IntRect& mark = kMenuMarkRect;
  const auto [x, y] = platform::Sys().PointerInClient();
  const bool onMark = x >= mark.left && x <= mark.right && y >= mark.top && y <= mark.bottom;
  if (((pressed & kRightButton) && !fishing) || ((pressed & kLeftButton) && onMark)) OpenGameMenu();
}

void MenuOverlay::RunHeldFrame() {
  const uint8_t buttons = ButtonsOf(g_input.deviceMouse);
  const auto pressed = static_cast<uint8_t>(buttons & ~lastButtons_);
  lastButtons_ = buttons;
  const auto [x, y] = platform::Sys().PointerInClient();
  // A pointer at rest leaves the highlight alone, or it would undo each move made with the keys.
  if (x != lastPointerX_ || y != lastPointerY_) PointAt(x, y);
  lastPointerX_ = x;
  lastPointerY_ = y;
  if (pressed & kLeftButton) {
    ClickAt(x, y);
  } else if (pressed & kRightButton) {
    Back();
  }
  // The stack is read again because the click may have closed it. The bottom screen picks the
  // background, so settings opened from the title keep the title picture.
  if (const MenuScreen* top = Top())
    DrawMenuScreen(*top, screens_.front().kind == ScreenKind::kTitle, KeyHintLine());
}

// True means the key was used up, even where it changes nothing, as Escape on the title does.
bool MenuOverlay::HandleHeldKey(platform::Key key) {
  using platform::Key;
  switch (key) {
    case Key::kEscape:
      Back();
      return true;
    case Key::kUp:
    case Key::kDown:
      if (!screens_.empty()) MoveMenuHighlight(screens_.back(), key == Key::kUp ? -1 : 1);
      return true;
    case Key::kLeft:
    case Key::kRight:
      Adjust(key == Key::kLeft ? -1 : 1);
      return true;
    case Key::kSpace:
    case Key::kEnter:
      ChooseHighlighted();
      return true;
    default:
      return false;
  }
}

std::string MenuOverlay::KeyHintLine() const {
  return screens_.empty() ? std::string() : MenuHintLine(screens_.back().kind);
}

void MenuOverlay::PointAt(int x, int y) {
  if (screens_.empty()) return;
  const int index = MenuItemAt(screens_.back(), x, y);
  // Between lines or outside them the index is -1, and the last highlight stays.
  if (index >= 0) screens_.back().highlight = index;
}

void MenuOverlay::ClickAt(int x, int y) {
  if (screens_.empty()) return;
  const MenuScreen& top = screens_.back();
  const int index = MenuItemAt(top, x, y);
  if (index < 0) return;
  const IntRect line = MenuItemRect(top, index);
  // A settings line runs from 92 to 932, so its middle is 512: x = 511 turns down and 512 turns
  // up. Perform ignores the side.
  Choose(index, x < (line.left + line.right) / 2 ? -1 : 1);
}

void MenuOverlay::ChooseHighlighted() {
  if (screens_.empty()) return;
  Choose(screens_.back().highlight, 1);
}

void MenuOverlay::Adjust(int steps) {
  if (screens_.empty()) return;
  const MenuScreen& top = screens_.back();
  if (top.highlight < 0 || top.highlight >= static_cast<int>(top.items.size())) return;
  const MenuAction action = top.items[static_cast<size_t>(top.highlight)].action;
  // Sideways keys do nothing on other lines, so they cannot quit or start a game. Unlike Choose,
  // this does not go round at the highest level.
  if (!IsSetting(action)) return;
  host_.ChangeSetting(action, steps);
  RefreshSettings();
}

void MenuOverlay::Back() {
  if (screens_.empty() || screens_.back().kind == ScreenKind::kTitle) return;
  screens_.pop_back();
  // Popping the last screen has to release the game, since nothing is left to take input for it.
  if (screens_.empty()) ReleaseGame(*this);
}

void MenuOverlay::Choose(int index, int steps) {
  if (screens_.empty()) return;
  MenuScreen& top = screens_.back();
  if (index < 0 || index >= static_cast<int>(top.items.size())) return;
  top.highlight = index;
  // Copied out before Perform, which may clear or grow the stack and leave `top` dangling.
  const MenuAction action = top.items[static_cast<size_t>(index)].action;
  if (!IsSetting(action)) {
    Perform(action);
    return;
  }
  // Enter on a level goes up a step and round to the lowest after the highest
  // (a volume to silence after the loudest).
  if (const SettingLevel level = LevelOf(action, host_.CurrentSettings());
      level.highest > 0 && steps > 0 && level.value >= level.highest) {
    // With a highest level of 100 and a step of 10 this is -10 steps, back to 0. A click on the
    // left half has negative steps and does not come here.
    steps = -level.highest / level.step;
  }
  host_.ChangeSetting(action, steps);
  RefreshSettings();
}

// Works in two passes: the first handles moves between screens and asks a question where progress
// is at stake, the second carries the action out. Yes swaps in the remembered action and falls to
// the second pass, so the question is not asked twice.
void MenuOverlay::Perform(MenuAction action) {
  switch (action) {
    case MenuAction::kResume:
      CloseAll();
      return;
    case MenuAction::kSettings:
      Push(SettingsScreen(host_.CurrentSettings()));
      return;
    case MenuAction::kBack:
    case MenuAction::kNo:
      Back();
      return;
    case MenuAction::kToTitle:
    case MenuAction::kQuit:
      if (host_.AwayFromField()) {
        AskFirst(kResumesFromFieldQuestion, action);
        return;
      }
      break;
    case MenuAction::kNewGame:
      // Without a save there is nothing to ask about, and the new game starts at once.
      if (save_) {
        AskFirst(kNewGameQuestion, action);
        return;
      }
      break;
    case MenuAction::kYes:
      action = confirmed_;
      break;
    default:
      break;
  }
  switch (action) {
    case MenuAction::kToTitle:
      // Closing comes before the host call, here and below, so that a screen opened during that
      // call is not cleared with the old ones.
      CloseAll();
      host_.GoToTitle();
      return;
    case MenuAction::kQuit:
      host_.QuitGame();
      return;
    case MenuAction::kNewGame:
      CloseAll();
      host_.StartNewGame();
      return;
    case MenuAction::kContinue:
      CloseAll();
      host_.ContinueSavedGame();
      return;
    case MenuAction::kHistory:
      CloseAll();
      host_.OpenHistory();
      return;
    case MenuAction::kFishLog:
      CloseAll();
      host_.OpenFishLog();
      return;
    default:
      return;
  }
}

void MenuOverlay::AskFirst(std::string question, MenuAction then) {
  // One action is remembered at a time; No leaves it in place, and the next question overwrites
  // it.
  confirmed_ = then;
  Push(ConfirmScreen(std::move(question)));
}

void MenuOverlay::Push(MenuScreen screen) {
  // Must be read before the push, after which the stack is not empty. Screens stacked on top do
  // not hold the game again.
  const bool opening = screens_.empty();
  screens_.push_back(std::move(screen));
  // The pointer highlights the line under it only once it moves.
  const platform::PointerPosition pointer = platform::Sys().PointerInClient();
  lastPointerX_ = pointer.x;
  lastPointerY_ = pointer.y;
  if (opening) HoldGame(*this);
}

void MenuOverlay::Close() {
  CloseAll();
  // CloseAll alone keeps the buttons, so the click that resumes the game is not seen as a new
  // press; here they are forgotten too.
  lastButtons_ = 0;
  lastPointerX_ = lastPointerY_ = -1;
}

void MenuOverlay::CloseAll() {
  screens_.clear();
  ReleaseGame(*this);
}

void MenuOverlay::RefreshSettings() {
  if (screens_.empty() || screens_.back().kind != ScreenKind::kSettings) return;
  const int highlight = screens_.back().highlight;
  screens_.back() = SettingsScreen(host_.CurrentSettings());
  // The rebuilt screen comes with its own highlight, so the old index is put back; this relies on
  // the lines keeping their order.
  screens_.back().highlight = highlight;
}

}  // namespace pelmora
