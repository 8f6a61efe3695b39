#!/usr/bin/env bash
# The real window at other sizes: it opens scaled down on a small desktop, it
# follows a resize, and F11 and Alt+Enter switch full screen on and back off.
# usage: window_scaling.sh PELMORA_EXECUTABLE DATA_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh"
game=$1
data=$2

# A desktop smaller than the game: the window and its frame fit on it, and the
# client area keeps the picture's shape.
start_xvfb 800x600
start_window_manager
start_game "$data" "$game"
fits=""
for _ in $(seq 150); do
  size=$(window_size)
  width=${size%x*} height=${size#*x}
  if ((width <= 800 && height < 600 && ${width} * 3 - ${height} * 4 <= 4 &&
    ${height} * 4 - ${width} * 3 <= 4)); then
    fits=yes
    break
  fi
  sleep 0.1
done
[ -n "$fits" ] || fail "on an 800x600 desktop the client area is $size"
quit_by_menu
expect_game_exit 0
stop_xvfb_game
echo "opens at $size on an 800x600 desktop"

start_xvfb 1920x1080
start_window_manager
start_game "$data" "$game"
expect_window_size 1024x768
xdotool windowsize "$game_window" 1600 900
expect_window_size 1600x900
for keys in F11 alt+Return; do
  game_key "$keys"
  expect_window_size 1920x1080
  game_key "$keys"
  expect_window_size 1600x900
  echo "$keys: full screen and back"
done
quit_by_menu
expect_game_exit 0
