#!/usr/bin/env bash
# Plays the game to the ending once with a save folder, so that read.dat holds
# every click wait read, then plays it again as a new game with Ctrl held: the
# second road must reach the ending too, with no message box, in fewer frames.
# usage: playthrough_skipping.sh GENERATOR PELMORA_HEADLESS DATA_DIR
set -euo pipefail
generator=$1
headless=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=play_to_ending.sh
source "$(dirname "$0")/play_to_ending.sh"

# The frames a replay runs besides its loading: `frames N` lines and two per click.
frames_of() {
  awk '$1 == "frames" { n += $2 } $1 ~ /click$/ { n += 2 } END { print n + 0 }' "$1"
}

"$generator" "$data" "$work/reading.txt"
mkdir "$work/read"
play_to_ending "$work/reading.txt" "$work/out-reading" --save-dir "$work/read" --title
test -s "$work/read/read.dat" || { echo "the first run kept no read.dat"; exit 1; }

cp -r "$work/read" "$work/generator-saves"
cp -r "$work/read" "$work/skipping-saves"
"$generator" "$data" "$work/skipping.txt" --skipping "$work/generator-saves"
play_to_ending "$work/skipping.txt" "$work/out-skipping" --save-dir "$work/skipping-saves" \
  --new-game --title

reading=$(frames_of "$work/reading.txt")
skipping=$(frames_of "$work/skipping.txt")
echo "frames to the ending: reading $reading, skipping $skipping"
if [ "$skipping" -ge "$reading" ]; then
  echo "skipping took no fewer frames than reading"
  exit 1
fi
