# Sourced by the playthrough scripts, which set $headless and $data.
# play_to_ending REPLAY OUT [DRIVER ARGUMENTS...]: plays the replay in the
# headless driver; the game must end by itself with status 0 and no message box.
play_to_ending() {
  local replay=$1 out=$2
  shift 2
  local status=0
  "$headless" --data "$data" --replay "$replay" --out "$out" "$@" || status=$?
  if [ "$status" != 0 ]; then
    echo "$replay ended with status $status"
    exit 1
  fi
  if [ -e "$out/still_running.json" ]; then
    echo "$replay: the game was still running after the ending"
    exit 1
  fi
  if [ -s "$out/messages.txt" ]; then
    echo "$replay: message boxes:"
    cat "$out/messages.txt"
    exit 1
  fi
}
