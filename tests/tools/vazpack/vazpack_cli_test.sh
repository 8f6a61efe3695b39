#!/bin/sh
# The command line other build scripts rely on: exit codes and a byte-exact round trip.
set -u
vazpack="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

expect_status() {
  want=$1
  shift
  "$vazpack" "$@" >"$work/stdout" 2>"$work/stderr"
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: vazpack $* exited $got, expected $want" >&2
    cat "$work/stderr" >&2
    failed=1
  fi
}

mkdir -p "$work/in/Data" "$work/in/X/sub"
printf 'fish\r\n10 a 100\r\n0\r\n' >"$work/in/Data/fish.dat"
head -c 4096 /dev/urandom >"$work/in/X/sub/noise.bin"
: >"$work/in/X/empty"

expect_status 0 pack "$work/in" "$work/VAZ.dat"
expect_status 0 verify "$work/VAZ.dat"
expect_status 0 list "$work/VAZ.dat"
grep -q '^\./X/sub/noise\.bin	4096	' "$work/stdout" || { echo "FAIL: list output" >&2; failed=1; }
expect_status 0 unpack "$work/VAZ.dat" "$work/out"
diff -r "$work/in" "$work/out" || { echo "FAIL: round trip differs" >&2; failed=1; }

# Packing into the folder being packed twice does not swallow the earlier archive.
cp -r "$work/in" "$work/self"
expect_status 0 pack "$work/self" "$work/self/VAZ.dat"
expect_status 0 pack "$work/self" "$work/self/VAZ.dat"
expect_status 0 list "$work/self/VAZ.dat"
if grep -q VAZ.dat "$work/stdout"; then echo "FAIL: archive packed into itself" >&2; failed=1; fi

expect_status 0 --key 5,257 pack "$work/in" "$work/other.dat"
expect_status 0 verify --key 5,257 "$work/other.dat"
expect_status 1 verify "$work/other.dat"  # written with another key
expect_status 2 --key 1,257 verify "$work/VAZ.dat"
expect_status 2 --key 5 verify "$work/VAZ.dat"
expect_status 2 frobnicate "$work/VAZ.dat"
expect_status 2 pack "$work/in"
expect_status 1 verify "$work/missing.dat"
expect_status 1 pack "$work/missing-folder" "$work/x.dat"
head -c 100 "$work/VAZ.dat" >"$work/cut.dat"
expect_status 1 verify "$work/cut.dat"
expect_status 1 unpack "$work/cut.dat" "$work/cut"

# Hostile folders and archives end in a message and status 1, never in an abort,
# and leave no archive behind.
mkdir -p "$work/loop"
ln -s . "$work/loop/self"
expect_status 1 pack "$work/loop" "$work/loop.dat"
if [ -e "$work/loop.dat" ]; then echo "FAIL: archive left behind" >&2; failed=1; fi
mkdir -p "$work/outside" "$work/target"
ln -s ../outside "$work/target/X"
expect_status 1 unpack "$work/VAZ.dat" "$work/target"
if [ -n "$(ls "$work/outside")" ]; then echo "FAIL: unpack wrote outside" >&2; failed=1; fi

exit $failed
