#!/usr/bin/env bash
# Starts the real game window under Xvfb, checks its title and client size;
# Escape leaves it running, and 終了 from the menu closes it: the process must
# end by itself with status 0.
# usage: window_smoke.sh PELMORA_EXECUTABLE DATA_DIR VERSION
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh"
game=$1
data=$2
title_expected=$'Pelmora\u3000ver.'"$3"

start_xvfb 1280x1024
start_game "$data" "$game"

title=$(xdotool getwindowname "$game_window")
[ "$title" = "$title_expected" ] || fail "title is '$title'"
expect_window_size 1024x768

sleep 0.5
game_key Escape
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"
quit_by_menu
expect_game_exit 0
echo "window 1024x768 '$title' left running by Escape, closed by 終了"
