# Shared by the window tests (sourced): an Xvfb display, the game started in its
# data folder, and its window found by title. Sets $window and $game_pid.
# usage: source window_session.sh PELMORA_EXECUTABLE DATA_DIR

game=$1
data=$2
title_expected=$'Pelmora\u3000ver.0.93'

display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$data" && exec "$game") &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name 'Pelmora' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no game window appeared"; exit 1; }

# Escape closes the window: the process must then end by itself with status 0.
close_with_escape() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" Escape
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "the game did not end within 5 seconds of Escape"
    exit 1
  fi
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || { echo "the game ended with status $status"; exit 1; }
}
