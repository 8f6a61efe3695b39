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
# shellcheck source=play_to_ending.sh
source "$(dirname "$0")/play_to_ending.sh"

"$generator" "$data" "$work/replay.txt"
play_to_ending "$work/replay.txt" "$work/out"
echo "played $(grep -c . "$work/replay.txt") replay lines to the ending"
