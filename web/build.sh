#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ and serves it on
# 127.0.0.1 (PELMORA_WEB_PORT, 8080 unless set); --no-serve only builds.
# The page packs the game data of the native build (build/game, built here
# when missing; PELMORA_WEB_DATA names another folder). README.md beside this
# script tells the whole story.
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
cd "$web/.."
serve=1
case "${1:-}" in
  --no-serve) serve=0 ;;
  "") ;;
  *) echo "usage: bash web/build.sh [--no-serve]" >&2; exit 2 ;;
esac

bash web/install-deps.sh
source web/env.sh

# The native build gives the game data and vazpack, which writes the page's archive.
data=${PELMORA_WEB_DATA:-$PWD/build/game}
native_targets=(vazpack)
if [ ! -e "$data/VAZ.dat" ]; then
  [ -z "${PELMORA_WEB_DATA:-}" ] || { echo "no VAZ.dat in $data" >&2; exit 1; }
  native_targets+=(game_content)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target "${native_targets[@]}"

prefix=$(bash web/libraries/build.sh)
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS="$PELMORA_WEB_LINK_FLAGS" -DPELMORA_WERROR=ON \
  -DPELMORA_WEB_PREFIX="$prefix" -DPELMORA_WEB_DATA="$data"
cmake --build build-web
echo "The page is in build-web/site/"

if ((serve)); then
  port=${PELMORA_WEB_PORT:-8080}
  echo "Open http://127.0.0.1:$port/ in a browser; Ctrl+C stops the server."
  exec python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
fi
