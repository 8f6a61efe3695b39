# Helpers for the tests that drive the real game window under Xvfb with xdotool.
# Source it; it sets an EXIT trap that ends the game and the X server.

xvfb_pid=""
wm_pid=""
game_pid=""
game_window=""

stop_xvfb_game() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  game_pid="" wm_pid="" xvfb_pid=""
}
trap stop_xvfb_game EXIT

fail() {
  echo "$*"
  exit 1
}

# start_xvfb WIDTHxHEIGHT: a fresh X server of that screen size, on a display
# number the server picks itself, becomes DISPLAY.
start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 "$1x24" -nolisten tcp >"$number_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
  for _ in $(seq 300); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "Xvfb did not start"
}

# start_game DIR COMMAND...: runs the game from DIR and waits for its window.
start_game() {
  local dir=$1
  shift
  (cd "$dir" && exec "$@") &
  game_pid=$!
  for _ in $(seq 300); do
    game_window=$(xdotool search --name 'Pelmora' 2>/dev/null | head -n 1) &&
      [ -n "$game_window" ] && return 0
    sleep 0.1
  done
  fail "no game window appeared"
}

# window_size: prints WIDTHxHEIGHT of the game window's client area.
window_size() {
  local geometry
  geometry=$(xwininfo -id "$game_window")
  echo "$(awk '/^  Width:/ {print $2}' <<<"$geometry")x$(awk '/^  Height:/ {print $2}' <<<"$geometry")"
}

# expect_window_size WIDTHxHEIGHT: waits up to 15 s for the client area to have that size.
expect_window_size() {
  local size=""
  for _ in $(seq 150); do
    size=$(window_size)
    [ "$size" = "$1" ] && return 0
    sleep 0.1
  done
  fail "client area is $size, expected $1"
}

# game_key KEYS: the game may close its window on the press, before the release
# reaches it, so a failure here is judged by what the caller checks next.
game_key() {
  xdotool windowfocus --sync "$game_window" 2>/dev/null || true
  xdotool key --window "$game_window" "$@" 2>/dev/null || true
}

# expect_game_exit STATUS: waits up to 20 s for the game to end by itself with STATUS.
expect_game_exit() {
  for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end by itself"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = "$1" ] || fail "the game ended with status $status"
}

# start_window_manager: a window manager on DISPLAY, which full screen needs.
start_window_manager() {
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "the window manager did not start"
}
