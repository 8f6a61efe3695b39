#!/usr/bin/env bash
# Starts the real game window under Xvfb, checks its title and client size, and
# closes it with Escape: the process must end by itself with status 0.
# usage: window_smoke.sh PELMORA_EXECUTABLE DATA_DIR
set -euo pipefail
game=$1
data=$2
title_expected=$'Pelmora\u3000ver.0.93'

display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$data" && exec "$game") &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name 'Pelmora' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no game window appeared"; exit 1; }

title=$(xdotool getwindowname "$window")
[ "$title" = "$title_expected" ] || { echo "title is '$title'"; exit 1; }

geometry=$(xwininfo -id "$window")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
[ "$width" = 1024 ] && [ "$height" = 768 ] || { echo "client area is ${width}x${height}"; exit 1; }

sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape

for _ in $(seq 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "the game did not end within 5 seconds of Escape"
  exit 1
fi
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { echo "the game ended with status $status"; exit 1; }
echo "window ${width}x${height} '$title' closed by Escape"
