#!/usr/bin/env bash
# Builds the browser's libraries (CMakeLists.txt beside this script) from
# Debian's source packages into a prefix under the web cache, named after the
# source versions, the compiler and this folder, so a second build reuses it.
# Prints the prefix.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../env.sh"

mapfile -t sources <"$here/debian-sources.txt"
# Which versions apt-get source would fetch now: their .dsc names.
versions=$(apt-get source --print-uris -qq "${sources[@]}" | grep -o "[^/']*\.dsc'")
key=$( (echo "$versions"; emcc --version | head -1; cat "$here"/*) | sha256sum | cut -c1-16)
prefix="$PELMORA_WEB_CACHE/libs-$key"
if [ -e "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"

# Runs a step with its output in its own log, which is shown when it fails.
step() {
  local name=$1
  shift
  local start=$SECONDS log="$work/${name// /_}.log"
  if ! "$@" >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "web libraries: $name failed" >&2
    return 1
  fi
  echo "web libraries: $name took $((SECONDS - start)) s" >&2
}

unpack() {
  (cd "$work/sources" && apt-get source -q "${sources[@]}")
}

# Emscripten builds its C and C++ libraries on first use: here, once.
system_libraries() {
  cd "$work" && printf "int main(){return 0;}\n" >probe.cpp &&
    em++ $PELMORA_WEB_LINK_FLAGS -O2 -fexceptions probe.cpp -o probe.js
}

mkdir -p "$work/sources"
step "unpacking the sources" unpack
step "Emscripten's system libraries" system_libraries
step "configuring" emcmake cmake -S "$here" -B "$work/build" -G Ninja \
  -DPELMORA_WEB_SOURCES="$work/sources" -DCMAKE_INSTALL_PREFIX="$prefix"
step "compiling" cmake --build "$work/build"
step "installing" cmake --install "$work/build"
touch "$prefix/.done"
echo "$prefix"
