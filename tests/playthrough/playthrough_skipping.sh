#!/usr/bin/env bash
# Plays the game again as a new game with Ctrl held, over the read.dat of the
# playthrough's run to the ending (which playthrough.sh kept in PLAYED_DIR):
# the second road must reach the ending too, with no message box, in fewer
# frames.
# usage: playthrough_skipping.sh GENERATOR PELMORA_HEADLESS DATA_DIR PLAYED_DIR
set -euo pipefail
generator=$1
headless=$2
data=$3
played=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=play_to_ending.sh
source "$(dirname "$0")/play_to_ending.sh"

# The frames a replay runs besides its loading: `frames N` lines and two per click.
frames_of() {
  awk '$1 == "frames" { n += $2 } $1 ~ /click$/ { n += 2 } END { print n + 0 }' "$1"
}

test -s "$played/saves/read.dat" || { echo "the playthrough kept no read.dat"; exit 1; }
cp -r "$played/saves" "$work/generator-saves"
cp -r "$played/saves" "$work/skipping-saves"
"$generator" "$data" "$work/skipping.txt" --skipping "$work/generator-saves"
play_to_ending "$work/skipping.txt" "$work/out-skipping" --save-dir "$work/skipping-saves" \
  --new-game --title

reading=$(frames_of "$played/replay.txt")
skipping=$(frames_of "$work/skipping.txt")
echo "frames to the ending: reading $reading, skipping $skipping"
if [ "$skipping" -ge "$reading" ]; then
  echo "skipping took no fewer frames than reading"
  exit 1
fi
