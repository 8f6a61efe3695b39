#!/usr/bin/env bash
# Two games started on one save folder: the second says the folder is in use and
# plays without saving; the first keeps saving as if it were alone.
#   two_games_one_folder.sh PELMORA_HEADLESS DATA_DIR
set -euo pipefail
driver="$1"
data="$2"
work="$(mktemp -d)"
first=""
cleanup() {
  [[ -n "$first" ]] && kill "$first" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The first game reads its replay from a pipe, so it stays in the field, holding
# the folder, until the pipe is closed.
mkfifo "$work/first.in"
"$driver" --data "$data" --replay - --out "$work/first" --save-dir "$work/saves" \
  <"$work/first.in" &
first=$!
exec 3>"$work/first.in"
printf 'until 231\nframes 1\n' >&3
for _ in $(seq 600); do
  [[ -e "$work/saves/autosave.lock" ]] && break
  sleep 0.2
done
[[ -e "$work/saves/autosave.lock" ]] || { echo "the first game never took the folder"; exit 1; }

printf 'until 231\nframes 1\n' >"$work/second.txt"
"$driver" --data "$data" --replay "$work/second.txt" --out "$work/second" --save-dir "$work/saves"
grep -q "is in use by another Pelmora" "$work/second/messages.txt" ||
  { echo "the second game did not say the folder is in use:"; cat "$work/second/messages.txt"; exit 1; }

exec 3>&-  # the first game's replay ends: it closes in the field and saves
wait "$first"
first=""
[[ ! -s "$work/first/messages.txt" ]] ||
  { echo "the first game showed a message:"; cat "$work/first/messages.txt"; exit 1; }
head -n 1 "$work/saves/autosave.sav" | grep -qx "pelmora-save 2"
if ls "$work/saves" | grep -q -e '\.tmp-' -e '\.bad'; then
  echo "left behind:"; ls "$work/saves"; exit 1
fi
echo "two games on one folder: the second played without saving"
