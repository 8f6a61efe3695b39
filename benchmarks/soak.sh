#!/usr/bin/env bash
# Ten accelerated days in the headless driver (each phase change forced with
# s.5, then FRAMES frames of the field), printing the peak and current resident
# memory of the driver after each day and the peak's growth from day 2 to day 10.
# usage: benchmarks/soak.sh PELMORA_HEADLESS DATA_DIR [FRAMES_PER_PHASE]
set -euo pipefail
headless=$1
data=$2
frames=${3:-300}
work=$(mktemp -d)
driver_pid=""
trap '[ -n "$driver_pid" ] && kill "$driver_pid" 2>/dev/null; rm -rf "$work"' EXIT

mkfifo "$work/replay"
"$headless" --data "$data" --out "$work" --replay "$work/replay" >/dev/null 2>&1 &
driver_pid=$!
exec 3>"$work/replay"
echo "until 231" >&3

memory_kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$driver_pid/status"; }

declare -a peaks
for day in $(seq 1 10); do
  for _ in 1 2 3 4; do printf 'set s.5 1\nframes %d\n' "$frames" >&3; done
  echo "state day$day.json" >&3
  until [ -s "$work/day$day.json" ]; do
    kill -0 "$driver_pid" 2>/dev/null || { echo "the driver ended early"; exit 1; }
    sleep 0.2
  done
  peaks[day]=$(memory_kb VmHWM)
  echo "day $day peak_rss_kb=${peaks[day]} rss_kb=$(memory_kb VmRSS)"
done
exec 3>&-
wait "$driver_pid"
driver_pid=""
echo "peak growth day 2 -> day 10: $(((peaks[10] - peaks[2]) / 1024)) MB ($((peaks[10] - peaks[2])) kB)"
