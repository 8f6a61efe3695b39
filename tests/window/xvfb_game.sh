# Helpers for the tests that drive the real game window under Xvfb with xdotool.
# Source it; it sets an EXIT trap that ends the game and the X server.

xvfb_pid=""
wm_pid=""
game_pid=""
game_window=""
player_home=""

stop_xvfb_game() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$player_home" ] && rm -rf "$player_home"
  game_pid="" wm_pid="" xvfb_pid="" player_home=""
}
trap stop_xvfb_game EXIT

fail() {
  echo "$*"
  exit 1
}

# start_xvfb WIDTHxHEIGHT: a fresh X server of that screen size becomes DISPLAY.
# Each server claims its display number with a lock file holding its process id,
# so tests running side by side never share or take over one another's server.
start_xvfb() {
  local number
  for number in $(seq 20 99); do
    Xvfb ":$number" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$number"
    for _ in $(seq 300); do
      # A number already taken makes the server end at once.
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ "$(tr -d ' ' <"/tmp/.X$number-lock" 2>/dev/null)" = "$xvfb_pid" ] &&
        xdpyinfo >/dev/null 2>&1; then
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  xvfb_pid=""
  fail "Xvfb did not start"
}

# start_game DIR COMMAND...: runs the game from DIR and waits for its window.
start_game() {
  local dir=$1
  shift
  # Every game gets player folders of its own, never the user's: no save or
  # settings left by another game changes what a test sees.
  [ -n "$player_home" ] && rm -rf "$player_home"
  player_home=$(mktemp -d)
  export XDG_DATA_HOME="$player_home/data" XDG_CONFIG_HOME="$player_home/config"
  (cd "$dir" && exec "$@") &
  game_pid=$!
  for _ in $(seq 300); do
    game_window=$(xdotool search --name 'Pelmora' 2>/dev/null | head -n 1) &&
      [ -n "$game_window" ] && return 0
    sleep 0.1
  done
  # Whether the X server is still there tells a game that could not start
  # from one that found no display.
  if kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo >/dev/null 2>&1; then
    fail "no game window appeared (the X server on $DISPLAY answers)"
  fi
  fail "no game window appeared: the X server on $DISPLAY is gone or does not answer"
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

# quit_by_menu: 終了 from the game menu, as a player leaves: Escape opens it (on
# the title it does nothing), Up goes round to 終了 and Return chooses it; in a
# passage the question that follows gets はい. Again while the game still
# loads, until it ends or ten tries have passed.
quit_by_menu() {
  for _ in $(seq 10); do
    for key in Escape Up Return Up Return; do
      game_key "$key"
      sleep 0.3
    done
    for _ in $(seq 20); do
      kill -0 "$game_pid" 2>/dev/null || return 0
      sleep 0.1
    done
  done
}

# scaled X Y WIDTH HEIGHT: where a game pixel lies in a window of that size.
scaled() {
  awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" 'BEGIN {
    s = w / 1024; if (h / 768 < s) s = h / 768
    printf "%d %d\n", (w - 1024 * s) / 2 + (x + 0.5) * s, (h - 768 * s) / 2 + (y + 0.5) * s }'
}

# game_click X Y: a left click at client pixel X, Y of the game window, the
# button held over a few frames as a player's would be.
game_click() {
  xdotool mousemove --window "$game_window" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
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
# On a busy machine openbox now and then fails to open a display that is up; it
# is started again then.
start_window_manager() {
  for _ in 1 2 3; do
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$wm_pid" 2>/dev/null || true
  done
  fail "the window manager did not start"
}
