/*
 * Builds the title, in-game, settings and confirmation menus as MenuScreen values, and the hint
 * line that goes with them. Each builder starts from a kind, a question that only the confirmation
 * fills and the index of the highlighted line, then appends its items in order. SettingsScreen
 * turns a SettingsView into text, while LevelOf gives the numeric range of the same settings; both
 * draw on the same step constants and name table. Nothing is remembered between calls except
 * g_menuPlatform, which decides whether the quit and fullscreen lines appear.
 */
#include "menus/menu_screens.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gamepad/key_hints.h"

namespace pelmora {

// Both lines are offered by default. The builders read this on each call, so a change shows only
// in screens built afterwards.
MenuPlatform g_menuPlatform;

namespace {

// The lines' texts in Shift_JIS.
constexpr const char* kResumeLabel = "\x8D\xC4\x8AJ";                      // 再開
constexpr const char* kSettingsLabel = "\x90\xDD\x92\xE8";                 // 設定
constexpr const char* kHistoryLabel = "\x97\x9A\x97\xF0";                  // 履歴
constexpr const char* kFishLogLabel = "\x8B\x9B\x82\xCC\x8E\xE8\x92\xA0";  // 魚の手帳
// The literal is split because a hex escape takes in every hex digit that follows: "\x83C" in one
// piece would be read as a single escape, not as the byte 83 and the letter C that together make
// one character.
constexpr const char* kToTitleLabel =
    "\x83^\x83"
    "C\x83g\x83\x8B\x82\xD6";                        // タイトルへ
constexpr const char* kQuitLabel = "\x8FI\x97\xB9";  // 終了
constexpr const char* kContinueLabel = "\x82\xC2\x82\xC3\x82\xAB\x82\xA9\x82\xE7";  // つづきから
constexpr const char* kNewGameLabel = "\x82\xCD\x82\xB6\x82\xDF\x82\xA9\x82\xE7";  // はじめから
constexpr const char* kYesLabel = "\x82\xCD\x82\xA2";                              // はい
constexpr const char* kNoLabel = "\x82\xA2\x82\xA2\x82\xA6";                       // いいえ
constexpr const char* kBackLabel = "\x96\xDF\x82\xE9";                             // 戻る
constexpr const char* kMusicVolumeLabel = "\x89\xB9\x8Ay\x82\xCC\x89\xB9\x97\xCA";  // 音楽の音量
constexpr const char* kEffectVolumeLabel =
    "\x8C\xF8\x89\xCA\x89\xB9\x82\xCC\x89\xB9\x97\xCA";  // 効果音の音量
constexpr const char* kMuteLabel = "\x8F\xC1\x89\xB9";   // 消音
constexpr const char* kPauseWhenAwayLabel =
    "\x97\xA3\x82\xEA\x82\xBD\x82\xE7\x88\xEA\x8E\x9E\x92\xE2\x8E~";  // 離れたら一時停止
constexpr const char* kFullscreenLabel = "\x91S\x89\xE6\x96\xCA";     // 全画面
constexpr const char* kTextSpeedLabel = "\x95\xB6\x8E\x9A\x82\xCC\x91\xAC\x82\xB3";  // 文字の速さ
constexpr const char* kAutoSpeedLabel =
    "\x83\x49\x81\x5B\x83\x67\x82\xCC\x91\xAC\x82\xB3";  // オートの速さ
constexpr const char* kSkipUnreadLabel =
    "\x96\xA2\x93\xC7\x82\xE0\x83\x58\x83\x4C\x83\x62\x83\x76";  // 未読もスキップ
// By text speed: 遅い, 普通, 速い, 瞬間.
constexpr std::array<const char*, 4> kTextSpeedNames = {"\x92\x78\x82\xA2", "\x95\x81\x92\xCA",
                                                        "\x91\xAC\x82\xA2", "\x8F\x75\x8A\xD4"};
constexpr const char* kOnText = "\x93\xFC";   // 入
constexpr const char* kOffText = "\x90\xD8";  // 切
// Split for the same reason as kToTitleLabel: the E is the second byte of the last character and
// would otherwise join the escape before it.
constexpr const char* kDaySuffix =
    "\x93\xFA\x96\xDA\x81"
    "E";                                         // 日目・
constexpr const char* kFilledStep = "\x81\xA1";  // ■
constexpr const char* kEmptyStep = "\x81\xA0";   // □
// － and ＋ at the ends of a level: a click left of the line's middle turns it down.
constexpr const char* kDownMark = "\x81|";
constexpr const char* kUpMark = "\x81{";
// By DayPhase: 朝, 昼, 夕方, 夜, 雨.
constexpr std::array<const char*, 5> kPhaseNames = {"\x92\xA9", "\x92\x8B", "\x97[\x95\xFB",
                                                    "\x96\xE9", "\x89J"};

// What the hint line below a screen names the keys for: 決定 (choose), 変更 (turn a
// setting); going back is 戻る, as the settings' last line says.
constexpr const char* kChooseHint = "\x8C\x88\x92\xE8";
constexpr const char* kTurnHint = "\x95\xCF\x8D\x58";
constexpr const char* kLeftRightKeys = "\x81\xA9\x81\xA8";  // ←→

// Sets both the squares drawn for a volume and the step LevelOf reports, 100 / 10 = 10 percent, so
// one step moves the bar by one square. A count that does not divide 100 evenly would break that
// match.
constexpr int kVolumeSteps = 10;
constexpr int kAutoSteps = 5;

// The value stays empty for lines that only act, such as 戻る; settings and つづきから pass the text to
// show with the label.
MenuItem Item(MenuAction action, const char* label, std::string value = {}) {
  return {action, label, std::move(value)};
}

const char* OnOff(bool on) { return on ? kOnText : kOffText; }

// Called last by both the title and the in-game menu, so the quit line stays at the bottom of
// each.
void AddQuit(MenuScreen& screen) {
  if (g_menuPlatform.quitItem) screen.items.push_back(Item(MenuAction::kQuit, kQuitLabel));
}

}  // namespace

MenuScreen TitleScreen(const std::optional<SaveSummary>& save) {
  MenuScreen screen{ScreenKind::kTitle, {}, {}, 0};
  // With a save, つづきから becomes item 0, the highlighted one; without a save that place falls to
  // はじめから.
  if (save)
    screen.items.push_back(Item(MenuAction::kContinue, kContinueLabel, DayAndPhaseText(*save)));
  screen.items.push_back(Item(MenuAction::kNewGame, kNewGameLabel));
  screen.items.push_back(Item(MenuAction::kSettings, kSettingsLabel));
  AddQuit(screen);
  return screen;
}

MenuScreen GameMenuScreen() {
  MenuScreen screen{ScreenKind::kMenu, {}, {}, 0};
  screen.items.push_back(Item(MenuAction::kResume, kResumeLabel));
  screen.items.push_back(Item(MenuAction::kSettings, kSettingsLabel));
  screen.items.push_back(Item(MenuAction::kHistory, kHistoryLabel));
  screen.items.push_back(Item(MenuAction::kFishLog, kFishLogLabel));
  screen.items.push_back(Item(MenuAction::kToTitle, kToTitleLabel));
  AddQuit(screen);
  return screen;
}

MenuScreen SettingsScreen(const SettingsView& settings) {
  MenuScreen screen{ScreenKind::kSettings, {}, {}, 0};
  screen.items.push_back(
      Item(MenuAction::kMusicVolume, kMusicVolumeLabel, VolumeLevelText(settings.musicVolume)));
  screen.items.push_back(
      Item(MenuAction::kEffectVolume, kEffectVolumeLabel, VolumeLevelText(settings.effectVolume)));
  screen.items.push_back(Item(MenuAction::kMute, kMuteLabel, OnOff(settings.muted)));
  screen.items.push_back(
      Item(MenuAction::kPauseWhenAway, kPauseWhenAwayLabel, OnOff(settings.pauseWhenAway)));
  if (g_menuPlatform.fullscreenItem) {
    screen.items.push_back(
        Item(MenuAction::kFullscreen, kFullscreenLabel, OnOff(settings.fullscreen)));
  }
  // Clamped because the value indexes the name table: a stored 7 shows the last name, index 3, and
  // -1 shows the first.
  const int textSpeed =
      std::clamp(settings.textSpeed, 0, static_cast<int>(kTextSpeedNames.size()) - 1);
  screen.items.push_back(Item(MenuAction::kTextSpeed, kTextSpeedLabel,
                              kTextSpeedNames[static_cast<size_t>(textSpeed)]));
  // Speeds count from 0 but squares from 1, so the slowest still fills one square: speed 2 gives 3
  // of 5, and the highest, 4, gives all 5.
  screen.items.push_back(
      Item(MenuAction::kAutoSpeed, kAutoSpeedLabel,
           StepsText(std::clamp(settings.autoSpeed, 0, kAutoSteps - 1) + 1, kAutoSteps)));
  screen.items.push_back(
      Item(MenuAction::kSkipUnread, kSkipUnreadLabel, OnOff(settings.skipUnread)));
  screen.items.push_back(Item(MenuAction::kBack, kBackLabel));
  return screen;
}

// Must agree with SettingsScreen on what each level means. Values are passed on as they are in the
// view, without the clamping done for display.
SettingLevel LevelOf(MenuAction setting, const SettingsView& settings) {
  switch (setting) {
    case MenuAction::kMusicVolume:
      return {settings.musicVolume, 100, 100 / kVolumeSteps};
    case MenuAction::kEffectVolume:
      return {settings.effectVolume, 100, 100 / kVolumeSteps};
    case MenuAction::kTextSpeed:
      // The highest level follows from the table, 4 names giving 3, so a new name extends the
      // range here and in SettingsScreen together.
      return {settings.textSpeed, static_cast<int>(kTextSpeedNames.size()) - 1, 1};
    case MenuAction::kAutoSpeed:
      return {settings.autoSpeed, kAutoSteps - 1, 1};
    default:
      // Switches and actions that are no settings both end here, with a highest level of 0.
      return {};
  }
}

MenuScreen ConfirmScreen(std::string question) {
  // The last field is the highlighted index, and 1 is いいえ only because はい is pushed first;
  // swapping the two lines below would put a hasty Enter on はい.
  MenuScreen screen{ScreenKind::kConfirm, std::move(question), {}, 1};
  screen.items.push_back(Item(MenuAction::kYes, kYesLabel));
  screen.items.push_back(Item(MenuAction::kNo, kNoLabel));
  return screen;
}

std::string MenuHintLine(ScreenKind kind) {
  using platform::Key;
  const KeyHintPart choose{Key::kEnter, "Enter", kChooseHint};
  const KeyHintPart back{Key::kEscape, "Esc", kBackLabel};
  // Only the title and the settings return from inside the switch; the in-game menu and the
  // confirmation share the line after it.
  switch (kind) {
    case ScreenKind::kTitle:
      return {};
    case ScreenKind::kSettings:
      return HintLine({{Key::kLeft, kLeftRightKeys, kTurnHint}, back});
    case ScreenKind::kMenu:
    case ScreenKind::kConfirm:
      break;
  }
  return HintLine({choose, back});
}

std::string DayAndPhaseText(const SaveSummary& save) {
  // The phase indexes kPhaseNames, so it is checked first. Day 3 with phase 2 gives 3日目・夕方; an
  // unknown phase leaves the day and its suffix with no name after them.
  const bool known = save.phase >= 0 && save.phase < static_cast<int>(kPhaseNames.size());
  return std::to_string(save.day) + kDaySuffix + (known ? kPhaseNames[save.phase] : "");
}

std::string VolumeLevelText(int percent) {
  // Integer division rounds down, so a square fills only when its ten percent is complete: 75
  // gives 75 * 10 / 100 = 7 squares, and 9 gives none.
  return StepsText(std::clamp(percent, 0, 100) * kVolumeSteps / 100, kVolumeSteps) + " " +
         std::to_string(percent);
}

std::string StepsText(int filled, int steps) {
  std::string text = kDownMark;
  // The bar has the same number of squares whatever the level. A `filled` of 0 or less leaves them
  // all empty, and one above `steps` fills them all.
  for (int i = 0; i < steps; ++i) text += i < filled ? kFilledStep : kEmptyStep;
  return text + kUpMark;
}

}  // namespace pelmora
