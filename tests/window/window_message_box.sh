#!/usr/bin/env bash
# The game's message boxes in the real window under Xvfb: before the device
# exists (OpenGL 3.3 missing) the box has a window of its own, which Enter
# closes and SIGTERM ends, and the game fails with status 1; once the device
# exists the box is drawn in the game window, Escape closes it and the game goes
# on. Every message is on stderr in UTF-8 too.
# usage: window_message_box.sh PELMORA_EXECUTABLE DATA_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh"
game=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
trap 'stop_xvfb_game; rm -rf "$work"' EXIT

start_xvfb 1280x1024
start_window_manager

# expect_stderr TEXT: the game's stderr holds TEXT.
expect_stderr() {
  grep -qF "$1" "$work/stderr" || fail "stderr lacks '$1': $(cat "$work/stderr")"
}

# box_key KEY: the key pressed in the box's own window, which has the focus.
box_key() {
  local box
  box=$(xdotool search --onlyvisible --name '^Pelmora$' | head -n 1)
  [ -n "$box" ] || fail "no box window"
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key "$1"
}

# expect_still_up: the game waits for its box instead of going on or ending.
expect_still_up() {
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the game did not wait for its box"
}

device_failure="DirectXデバイス生成失敗：OpenGL 3.3 が必要です"
for ending in Return SIGTERM; do
  MESA_GL_VERSION_OVERRIDE=3.0 start_game "$data" "$game" --data "$data" 2>"$work/stderr"
  expect_still_up
  expect_stderr "pelmora: ERROR: $device_failure"
  if [ "$ending" = SIGTERM ]; then
    kill -TERM "$game_pid"
  else
    box_key Return
  fi
  expect_game_exit 1
  echo "device failure: box in its own window, ended by $ending, status 1"
done

# The data without its loading picture: the first frame's message.
mkdir -p "$work/data/CG"
ln -s "$data/VAZ.dat" "$data/Sound" "$work/data/"
for picture in "$data"/CG/*; do
  [ "$(basename "$picture")" = NowLoading.bmp ] || ln -s "$picture" "$work/data/CG/"
done
start_game "$work/data" "$game" --data "$work/data" 2>"$work/stderr"
expect_still_up
expect_stderr "pelmora: ERROR: NowLoading.bmp の読み込み失敗"
game_key Escape
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game did not go on after its box"
quit_by_menu
expect_game_exit 0
echo "missing loading picture: box in the game window, the game went on"
