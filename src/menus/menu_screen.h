#pragma once

#include <string>
#include <vector>

#include "core/math_types.h"

namespace pelmora {

// What choosing an item does.
enum class MenuAction {
  kResume,    // 再開: back to the game
  kSettings,  // 設定
  kHistory,   // 履歴: the pages read so far
  kFishLog,   // 魚の手帳
  kToTitle,   // タイトルへ
  kQuit,      // 終了
  kContinue,  // つづきから
  kNewGame,   // はじめから
  kYes,       // はい
  kNo,        // いいえ
  kBack,      // 戻る
  kMusicVolume,
  kEffectVolume,
  kMute,
  kPauseWhenAway,
  kFullscreen,
  kTextSpeed,  // 遅い, 普通, 速い, 瞬間
  kAutoSpeed,  // five steps, slowest to fastest
  kSkipUnread,
};

enum class ScreenKind { kTitle, kMenu, kSettings, kConfirm };

// One line of a screen; texts are Shift_JIS, as the page font draws them.
struct MenuItem {
  MenuAction action = MenuAction::kResume;
  std::string label;
  std::string value;  // a setting's level, drawn at the line's right end
};

// A screen of the menus: its lines, the highlighted one and where they are drawn.
struct MenuScreen {
  ScreenKind kind = ScreenKind::kMenu;
  std::string heading;  // the question of a confirmation, the save named on the title
  std::vector<MenuItem> items;
  int highlight = 0;
};

// Where line `index` is drawn, in back-buffer pixels.
IntRect MenuItemRect(const MenuScreen& screen, int index);
// The line under the pointer's tip (a tip on an edge counts as inside), or -1.
int MenuItemAt(const MenuScreen& screen, int x, int y);
// The highlight `steps` lines down (up when negative), going round at the ends.
void MoveMenuHighlight(MenuScreen& screen, int steps);
// The index of the first line doing `action`, or -1.
int MenuItemIndex(const MenuScreen& screen, MenuAction action);

}  // namespace pelmora
