#!/usr/bin/env bash
# Fifty F1 reloads in the headless driver, printing its resident memory after
# every ten: a reload must leave nothing behind, so the figures stay level.
# usage: benchmarks/reload_soak.sh PELMORA_HEADLESS DATA_DIR
set -euo pipefail
headless=$1
data=$2
work=$(mktemp -d)
driver_pid=""
trap '[ -n "$driver_pid" ] && kill "$driver_pid" 2>/dev/null; rm -rf "$work"' EXIT

mkfifo "$work/replay"
"$headless" --data "$data" --out "$work" --replay "$work/replay" --audio-seconds 0 \
  >/dev/null 2>&1 &
driver_pid=$!
exec 3>"$work/replay"
printf 'until 231\nframes 5\n' >&3

for round in 1 2 3 4 5; do
  for _ in $(seq 10); do printf 'key f1\nframes 1\nuntil 231\nframes 3\n' >&3; done
  echo "state round$round.json" >&3
  until [ -s "$work/round$round.json" ]; do
    kill -0 "$driver_pid" 2>/dev/null || { echo "the driver ended early"; exit 1; }
    sleep 0.2
  done
  echo "after $((round * 10)) reloads: rss_kb=$(awk '$1 == "VmRSS:" {print $2}' "/proc/$driver_pid/status")"
done
exec 3>&-
wait "$driver_pid"
driver_pid=""
