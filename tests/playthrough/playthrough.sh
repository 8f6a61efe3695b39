#!/usr/bin/env bash
# Generates the playthrough replay from the content, then plays it in the
# headless driver: the game must end by itself with status 0 and no message box.
# usage: playthrough.sh GENERATOR PELMORA_HEADLESS DATA_DIR
set -euo pipefail
generator=$1
headless=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$generator" "$data" "$work/replay.txt"
status=0
"$headless" --data "$data" --replay "$work/replay.txt" --out "$work/out" || status=$?
if [ "$status" != 0 ]; then
  echo "the replay ended with status $status"
  exit 1
fi
if [ -e "$work/out/still_running.json" ]; then
  echo "the game was still running after the ending"
  exit 1
fi
if [ -s "$work/out/messages.txt" ]; then
  echo "message boxes:"
  cat "$work/out/messages.txt"
  exit 1
fi
echo "played $(grep -c . "$work/replay.txt") replay lines to the ending"
