#pragma once

#include <optional>
#include <string>

#include "menus/menu_screen.h"

namespace pelmora {

// The screens of the menus as the player finds them. Each is rebuilt from what
// it shows, so a setting changed elsewhere (the volume keys) shows at once.

// What the title says of the save it can go on from.
struct SaveSummary {
  int day = 1;
  int phase = 0;  // a DayPhase
};

struct SettingsView {
  int musicVolume = 100;  // percent, in steps of ten
  int effectVolume = 100;
  bool muted = false;
  bool pauseWhenAway = true;
  bool fullscreen = false;
  int textSpeed = 1;  // 0 slow to 3 instant
  int autoSpeed = 2;  // 0 slowest to 4 fastest
  bool skipUnread = false;
};

// The highest level of the settings that have levels, and the step Enter goes
// up by; round to 0 after the highest. Zero for a setting that is a switch.
struct SettingLevel {
  int value = 0;
  int highest = 0;
  int step = 1;
};
SettingLevel LevelOf(MenuAction setting, const SettingsView& settings);

// What this platform offers: the page has no 終了 (the tab is closed instead)
// and its full screen is the browser's.
struct MenuPlatform {
  bool quitItem = true;
  bool fullscreenItem = true;
};
extern MenuPlatform g_menuPlatform;

// つづきから (with a save), はじめから, 設定, 終了.
MenuScreen TitleScreen(const std::optional<SaveSummary>& save);
// 再開, 設定, 履歴, 魚の手帳, タイトルへ, 終了.
MenuScreen GameMenuScreen();
// One line per setting with its level, then 戻る. Settings other parts of the
// game bring are added here, before 戻る.
MenuScreen SettingsScreen(const SettingsView& settings);
// The question with はい and いいえ; いいえ is highlighted, so a hasty Enter keeps things as they
// are.
MenuScreen ConfirmScreen(std::string question);

// The keys named below a screen, Shift_JIS: Enter to choose and Esc to go back,
// ←→ to turn a setting and Esc on the settings; nothing on the title, a picture
// with no way back. The pad's buttons while the pad was used last.
std::string MenuHintLine(ScreenKind kind);

// "3日目・夕方", in Shift_JIS.
std::string DayAndPhaseText(const SaveSummary& save);
// Ten squares between － and ＋, one filled for each ten percent, and the percentage.
std::string VolumeLevelText(int percent);
// `steps` squares between － and ＋, the first `filled` of them filled.
std::string StepsText(int filled, int steps);

}  // namespace pelmora
