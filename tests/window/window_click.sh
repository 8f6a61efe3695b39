#!/usr/bin/env bash
# Clicks Hera's question mark in the real window under Xvfb: her first passage
# opens with her picture in the middle of the screen. Then Escape ends the game.
# usage: window_click.sh PELMORA_EXECUTABLE DATA_DIR HERA_BMP QUESTION_X QUESTION_Y
set -euo pipefail
here=$(dirname "$0")
source "$here/xvfb_game.sh"
game=$1
data=$2
picture=$3
x=$4
y=$5

start_xvfb 1280x1024
start_game "$data" "$game"
expect_window_size 1024x768

# The loading takes a while on a busy machine: press until the passage shows.
# Further presses inside the passage only turn its pages.
opened=""
for _ in $(seq 15); do
  sleep 1
  game_click "$x" "$y"
  sleep 1
  # The passage shows the picture centred at the top; its lower rows are clear
  # of the field display and of the text.
  if python3 "$here/picture_on_screen.py" "$game_window" "$picture" 256 0 300 660; then
    opened=yes
    break
  fi
done
[ -n "$opened" ] || fail "the passage did not open with Hera's picture"
game_key Escape
expect_game_exit 0
echo "clicking the question mark at $x, $y opened its passage"
