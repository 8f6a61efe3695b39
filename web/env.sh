# shellcheck shell=bash
# Sourced by the browser build's scripts: where the browser build keeps what
# outlives a clone (Emscripten's system libraries, the libraries built from
# Debian's sources), and what Debian's Emscripten needs to run here.
if [ -w /var/cache ] || [ -w /var/cache/pelmora-web ]; then
  PELMORA_WEB_CACHE=${PELMORA_WEB_CACHE:-/var/cache/pelmora-web}
else
  PELMORA_WEB_CACHE=${PELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmora-web}
fi
export PELMORA_WEB_CACHE
# Emscripten's JavaScript tools load their modules from Debian's node tree.
export NODE_PATH=/usr/share/nodejs
# Debian ships the cache frozen and empty: ours is writable and built on first use.
export EM_CACHE="$PELMORA_WEB_CACHE/emcache"
export EM_FROZEN_CACHE=
# CMake's checks link without optimisation, which would make Emscripten build
# a second, debug set of its system libraries: every link leaves assertions out.
export PELMORA_WEB_LINK_FLAGS="-sASSERTIONS=0"
