#!/usr/bin/env bash
# The scripted player over the whole stay, at three paces of the reeling hand:
# play time to the ending, the longest stretch with nothing new, the fish caught.
# usage: benchmarks/scripted_player.sh SCRIPTED_PLAYER DATA_DIR
set -euo pipefail
player=$1
data=$2
for reel in 6 8 11; do
  echo "== reeling $reel reversals a second"
  "$player" "$data" --reel "$reel"
done
