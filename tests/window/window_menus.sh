#!/usr/bin/env bash
# Clicks every line of the title, the game menu and the settings screen where the
# window shows it, at two window sizes, and checks what each choice does: the
# settings screen's music line turns the music down at once (settings.ini keeps
# it), 戻る goes back, はじめから starts the game, the corner mark opens the menu,
# 再開 closes it, 履歴 and 魚の手帳 open their screens whose closing goes back to
# the game, タイトルへ saves and shows the title, 終了 ends the game.
# The lines' places in game pixels are the screens' layout (src/menus/menu_screen.cpp).
# usage: window_menus.sh PELMORA_EXECUTABLE DATA_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh"
game=$1
data=$2

# line_middle SCREEN INDEX: the middle of a line, "X Y" in game pixels.
line_middle() {
  local top
  case $1 in
    title) top=440 ;;
    menu) top=220 ;;
    settings) top=80 ;;
  esac
  echo "512 $((top + $2 * 68 + 30))"
}
mark="24 733"  # the corner mark

# choose WIDTH HEIGHT X Y: a click on game pixel X, Y, then time for the frames to run.
choose() {
  # shellcheck disable=SC2046
  game_click $(scaled "$3" "$4" "$1" "$2")
  sleep 2
}

# expect_setting LINE: waits up to 10 s for settings.ini to hold LINE.
expect_setting() {
  for _ in $(seq 100); do
    grep -qx "$1" "$XDG_CONFIG_HOME/pelmora/settings.ini" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "settings.ini does not hold $1"
}

start_xvfb 1920x1080
for size in 800x600 1600x900; do
  width=${size%x*} height=${size#*x}
  start_game "$data" "$game"
  xdotool windowsize "$game_window" "$width" "$height"
  expect_window_size "$size"
  sleep 10  # the loading picture, then the title
  # The title without a save: はじめから, 設定, 終了.
  choose "$width" "$height" $(line_middle title 1)
  # The music line's left half turns it down; its right half up again, then down.
  read -r x y < <(line_middle settings 0)
  choose "$width" "$height" $((x - 200)) "$y"
  expect_setting "music_volume=90"
  choose "$width" "$height" $((x + 200)) "$y"
  expect_setting "music_volume=100"
  choose "$width" "$height" $((x - 200)) "$y"
  expect_setting "music_volume=90"
  choose "$width" "$height" $(line_middle settings 8)  # 戻る
  choose "$width" "$height" $(line_middle title 0)     # はじめから
  sleep 3
  choose "$width" "$height" $mark
  choose "$width" "$height" $(line_middle menu 0)  # 再開
  # 履歴 and 魚の手帳 go back to the game when closed, so the mark opens the menu again.
  choose "$width" "$height" $mark
  choose "$width" "$height" $(line_middle menu 2)  # 履歴
  game_key Escape
  sleep 1
  choose "$width" "$height" $mark
  choose "$width" "$height" $(line_middle menu 3)  # 魚の手帳
  choose "$width" "$height" 512 700                # a click closes it
  choose "$width" "$height" $mark
  choose "$width" "$height" $(line_middle menu 4)  # タイトルへ, in the field: saved
  [ -e "$XDG_DATA_HOME/pelmora/autosave.sav" ] || fail "$size: タイトルへ did not save"
  sleep 5  # the loading sequence again, then the title with つづきから
  kill -0 "$game_pid" 2>/dev/null || fail "$size: the game ended before 終了"
  choose "$width" "$height" $(line_middle title 3)  # 終了
  expect_game_exit 0
  grep -qx "music_volume=90" "$XDG_CONFIG_HOME/pelmora/settings.ini" ||
    fail "$size: the music volume was not kept"
  echo "$size: every line chosen at its scaled place"
done
