#!/usr/bin/env bash
# Installs what the browser build needs beside the desktop's packages:
# Emscripten, Chromium for the page's tests, fonttools for the page's font,
# and the Debian source packages of the libraries it compiles itself
# (libraries/debian-sources.txt), for which apt needs deb-src entries.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

# apt-get source needs deb-src lines for the same mirrors and suites the
# binaries come from: a copy of the system's own entries as deb-src.
source_list=/etc/apt/sources.list.d/pelmora-deb-src.sources
if [ ! -e "$source_list" ] && [ ! -e "${source_list%.sources}.list" ]; then
  if [ -e /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee "$source_list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee "${source_list%.sources}.list" >/dev/null
  fi
  $SUDO apt-get update -q
fi

bash "$here/../scripts/install-deps.sh" emscripten chromium dpkg-dev xz-utils fonttools
