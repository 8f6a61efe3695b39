#!/usr/bin/env bash
# Generates the playthrough replay from the content, then plays it in the
# headless driver: the game must end by itself with status 0 and no message box.
# KEEP_DIR, when given, receives the replay (replay.txt) and the save folder as
# the ending left it (saves/, its read.dat holding every click wait read), for
# playthrough_skipping to play the game again over them.
# usage: playthrough.sh GENERATOR PELMORA_HEADLESS DATA_DIR [KEEP_DIR]
set -euo pipefail
generator=$1
headless=$2
data=$3
keep=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=play_to_ending.sh
source "$(dirname "$0")/play_to_ending.sh"

"$generator" "$data" "$work/replay.txt"
# The run starts on the title, as the game does; the generated play chooses はじめから.
play_to_ending "$work/replay.txt" "$work/out" --save-dir "$work/saves" --title
if [ -n "$keep" ]; then
  rm -rf "$keep"
  mkdir -p "$keep.new"
  cp -r "$work/replay.txt" "$work/saves" "$keep.new/"
  mv "$keep.new" "$keep"
fi
# After the ending the next start's title has no つづきから: up from the first
# line goes round to the third.
printf 'until 231\nframes 1\nkey up\nframes 1\nstate title.json\n' >"$work/next.txt"
"$headless" --data "$data" --replay "$work/next.txt" --out "$work/next" --save-dir "$work/saves" \
  --title
if ! grep -q '"menu":{"open":true,"screen":"title","highlight":2}' "$work/next/title.json"; then
  echo "the start after the ending does not show the title without つづきから:"
  grep -o '"menu":{[^}]*}' "$work/next/title.json"
  exit 1
fi
echo "played $(grep -c . "$work/replay.txt") replay lines from the title to the ending"
