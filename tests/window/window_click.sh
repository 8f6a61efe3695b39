#!/usr/bin/env bash
# Clicks Hera's question mark in the real window under Xvfb, at its foot, its
# middle and its top as the game's camera shows it: each time her first passage
# opens with her picture in the middle of the screen. Then the menu's 終了 ends the game.
# The places come from the headless driver's state dump (the drawn extent of
# each field object in client pixels), so they follow the map and the models.
# usage: window_click.sh PELMORA_EXECUTABLE PELMORA_HEADLESS DATA_DIR HERA_BMP
set -euo pipefail
here=$(dirname "$0")
source "$here/xvfb_game.sh"
game=$1
headless=$2
data=$3
picture=$4

work=$(mktemp -d)
trap 'stop_xvfb_game; rm -rf "$work"' EXIT
printf 'until 231\nframes 2\nstate field.json\n' >"$work/replay.txt"
"$headless" --data "$data" --replay "$work/replay.txt" --out "$work" >/dev/null
# Hera's question mark is the object that opens passage 1. A few pixels inside
# the drawn extent, as a player's aim would be.
read -r -a places < <(python3 - "$work/field.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
hera = next(e for e in state["field"]["entities"] if e["passage"] == 1)
left, top, right, bottom = hera["screenRect"]
x = (left + right) // 2
print(f"foot:{x}:{bottom - 4} middle:{x}:{(top + bottom) // 2} top:{x}:{top + 4}")
PY
)

start_xvfb 1280x1024
for place in "${places[@]}"; do
  IFS=: read -r part x y <<<"$place"
  start_game "$data" "$game" --new-game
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
  [ -n "$opened" ] || fail "clicking the question mark's $part at $x, $y did not open Hera's passage"
  quit_by_menu
  expect_game_exit 0
  echo "clicking the question mark's $part at $x, $y opened its passage"
done
