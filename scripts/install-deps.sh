#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need.
# With --web also what the browser build needs: Emscripten, Chromium for its
# test, and the Debian source packages of the libraries it compiles itself.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config git clang clang-format libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libstb-dev libfreetype-dev fonts-ipafont-gothic
  libvorbis-dev libfluidsynth-dev fluid-soundfont-gm libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin python3 xvfb xdotool x11-utils openbox desktop-file-utils libgl1-mesa-dri libegl1 libegl-mesa0
)
web=0
if [ "${1:-}" = "--web" ]; then
  web=1
  packages+=(emscripten chromium dpkg-dev xz-utils fonttools)
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

# apt-get source needs deb-src lines for the same mirrors and suites the
# binaries come from: a copy of the system's own entries as deb-src.
source_list=/etc/apt/sources.list.d/pelmora-deb-src.sources
updated=0
if ((web)) && [ ! -e "$source_list" ] && [ ! -e "${source_list%.sources}.list" ]; then
  if [ -e /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee "$source_list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee "${source_list%.sources}.list" >/dev/null
  fi
  $SUDO apt-get update -q
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  ((updated)) || $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
