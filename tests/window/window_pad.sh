#!/bin/bash
# The pad test in a real window: an X server with a window manager, so that the
# game's window has the focus a pad's events need.
# Usage: window_pad.sh WINDOW_PAD_TESTS
set -euo pipefail
. "$(dirname "$0")/xvfb_game.sh"
start_xvfb 1280x1024
start_window_manager
"$1"
