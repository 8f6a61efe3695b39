#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, and
# any packages named on the command line (web/install-deps.sh names the
# browser build's).
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config git clang clang-format libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libstb-dev libfreetype-dev fonts-ipafont-gothic
  libvorbis-dev libfluidsynth-dev fluid-soundfont-gm libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin python3 xvfb xdotool x11-utils openbox desktop-file-utils libgl1-mesa-dri libegl1 libegl-mesa0
  "$@"
)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
