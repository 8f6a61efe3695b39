#!/bin/sh
# to-cp932.sh IN OUT: the game reads its texts as CP932 (Shift-JIS) with CR LF line ends,
# while the sources are kept as UTF-8 with LF. A text that cannot be converted leaves no
# OUT behind, so the build stops at it.
set -eu
if ! iconv -f UTF-8 -t CP932 "$1" > "$2.part"; then
  rm -f "$2.part"
  exit 1
fi
LC_ALL=C sed 's/\r$//; s/$/\r/' "$2.part" > "$2"
rm -f "$2.part"
