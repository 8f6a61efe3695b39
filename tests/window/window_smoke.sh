#!/usr/bin/env bash
# Starts the real game window under Xvfb, checks its title and client size, and
# closes it with Escape: the process must end by itself with status 0.
# usage: window_smoke.sh PELMORA_EXECUTABLE DATA_DIR
set -euo pipefail
source "$(dirname "$0")/window_session.sh" "$1" "$2"

title=$(xdotool getwindowname "$window")
[ "$title" = "$title_expected" ] || { echo "title is '$title'"; exit 1; }

geometry=$(xwininfo -id "$window")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
[ "$width" = 1024 ] && [ "$height" = 768 ] || { echo "client area is ${width}x${height}"; exit 1; }

sleep 0.5
close_with_escape
echo "window ${width}x${height} '$title' closed by Escape"
