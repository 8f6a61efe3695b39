#!/usr/bin/env bash
# A click in a resized window reaches the link under it. The game runs on a copy
# of the content whose field is one question mark over the whole map, opening a
# page with two links far apart: "again" shows the page anew, "finish" ends the
# game. The links' places in game pixels come from a headless run of that copy;
# xdotool clicks them where the window shows them.
# usage: window_links.sh PELMORA PELMORA_HEADLESS VAZPACK DATA_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh"
game=$1
headless=$2
vazpack=$3
data=$4
work=$(mktemp -d)
trap 'stop_xvfb_game; rm -rf "$work"' EXIT

source_dir=$work/source
"$vazpack" unpack "$data/VAZ.dat" "$source_dir" >/dev/null
passage=$(grep -c . "$source_dir/Scenario/fileNameList.txt")
printf './Scenario/links.txt\r\n' >>"$source_dir/Scenario/fileNameList.txt"
# Link texts are two-byte characters: single bytes are no text and give a link no width.
printf '*top\r\n[link target=*again]もう一度[endlink]\r\n\r\n\r\n\r\n[link target=*finish]おわる[endlink]\r\n[s]\r\n*again\r\n[ct]\r\n[jump target="*top"]\r\n*finish\r\n[end]\r\n' |
  iconv -f UTF-8 -t CP932 >"$source_dir/Scenario/links.txt"
printf '1\r\n1 1 32 0 32 40 2 40 0 %s\r\n' "$passage" >"$source_dir/Data/map1event.dat"
mkdir -p "$work/game"
"$vazpack" pack "$source_dir" "$work/game/VAZ.dat" >/dev/null
ln -s "$(cd "$data" && pwd)/CG" "$(cd "$data" && pwd)/Sound" "$work/game/"

"$headless" --data "$work/game" --out "$work/headless" --replay - >/dev/null 2>&1 <<'REPLAY'
until 231
move 512 384
frames 2
click
frames 300
state links.json
REPLAY
# link_middle LABEL: the middle of the link's rectangle in game pixels, "X Y".
link_middle() {
  grep -o "\"label\":\"$1\",\"rect\":\[[-0-9]*,[-0-9]*,[-0-9]*,[-0-9]*\]" "$work/headless/links.json" |
    head -n 1 | sed 's/.*\[\(.*\)\]/\1/' | awk -F, '{print int(($1 + $3) / 2), int(($2 + $4) / 2)}'
}
again=$(link_middle again)
finish=$(link_middle finish)
[ -n "$again" ] && [ -n "$finish" ] || fail "the headless run shows no links"


start_xvfb 1920x1080
for size in 800x600 1600x900; do
  width=${size%x*} height=${size#*x}
  xdotool mousemove 1910 1070  # each game starts with the pointer off its window
  start_game "$work/game" "$game" --new-game
  xdotool windowsize "$game_window" "$width" "$height"
  expect_window_size "$size"
  # Loading and the first frames of the 3D field take seconds on a software renderer.
  sleep 10
  game_click $((width / 2)) $((height / 2))  # the question mark covers the field
  sleep 10
  # shellcheck disable=SC2086
  game_click $(scaled $again "$width" "$height")
  sleep 10
  kill -0 "$game_pid" 2>/dev/null || fail "$size: the click on 'again' ended the game"
  # The page shows its links again only once its text is revealed anew, which a
  # busy machine slows down: press 'finish' until the game ends.
  for _ in $(seq 6); do
    # shellcheck disable=SC2086
    game_click $(scaled $finish "$width" "$height")
    for _ in $(seq 50); do
      kill -0 "$game_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null || break
  done
  expect_game_exit 0
  echo "$size: 'again' and 'finish' chosen at their scaled places"
done
