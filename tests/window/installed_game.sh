#!/usr/bin/env bash
# Installs the built game under a fresh prefix, checks that every file is in its
# standard place, validates the desktop entry and starts the game through it
# from the root folder under Xvfb.
# usage: installed_game.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh"
build=$1
prefix=$(mktemp -d)
trap 'stop_xvfb_game; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/pelmora share/pelmora/VAZ.dat share/pelmora/CG/NowLoading.bmp \
  share/pelmora/Sound/morning.ogg share/pelmora/Sound/endS.wav \
  share/applications/pelmora.desktop share/icons/hicolor/scalable/apps/pelmora.svg \
  share/icons/hicolor/256x256/apps/pelmora.png; do
  [ -s "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/pelmora" ] || fail "bin/pelmora is not executable"
entry=$prefix/share/applications/pelmora.desktop
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry is not valid"
fi
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "$prefix/bin/pelmora" ] || fail "the desktop entry runs '$exec_line'"

"$prefix/bin/pelmora" --version | grep -q '^Pelmora ver\.' || fail "--version says nothing"
status=0
message=$("$prefix/bin/pelmora" --data "$prefix/nowhere" 2>&1) || status=$?
[ "$status" = 1 ] || fail "a missing data folder ended with status $status"
grep -q "$prefix/nowhere" <<<"$message" || fail "the message does not name the place tried"

start_xvfb 1280x1024
start_game / "$exec_line"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the installed game did not keep running"
quit_by_menu
expect_game_exit 0
echo "installed under $prefix and started from its desktop entry"
