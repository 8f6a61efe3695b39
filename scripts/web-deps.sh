#!/usr/bin/env bash
# Builds SDL2, FreeType, libogg and libvorbis for the browser from Debian's
# source packages into a prefix under the web cache, named after the source
# versions, the compiler and this script, so a second build reuses it.
# Prints the prefix.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/web-env.sh"

sources=(libsdl2 freetype libogg libvorbis)
# Which versions apt-get source would fetch now: their .dsc names.
versions=$(apt-get source --print-uris -qq "${sources[@]}" | grep -o "[^/']*\.dsc'")
key=$( (echo "$versions"; emcc --version | head -1; cat "$0") | sha256sum | cut -c1-16)
prefix="$PELMORA_WEB_CACHE/libs-$key"
if [ -e "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
# Runs a step with its output in its own log, which is shown when it fails.
step() {
  local name=$1
  shift
  local start=$SECONDS log="$work/${name// /_}.log"
  if ! "$@" >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "web-deps: $name failed" >&2
    return 1
  fi
  echo "web-deps: $name took $((SECONDS - start)) s" >&2
}
unpack() {
  (cd "$work" && apt-get source -q "${sources[@]}")
}
# Emscripten builds its C and C++ libraries on first use: here, once, before
# the libraries build side by side.
system_libraries() {
  cd "$work" && printf "int main(){return 0;}\n" >probe.cpp &&
    em++ $PELMORA_WEB_LINK_FLAGS -O2 -fexceptions probe.cpp -o probe.js
}
# One static library with CMake, into the prefix.
cmake_build() {
  local dir
  dir=$(echo "$work/$1"-*/)
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_EXE_LINKER_FLAGS="$PELMORA_WEB_LINK_FLAGS" "$@" &&
    cmake --build "$dir/build-web" && cmake --install "$dir/build-web"
}
# CMake measures type sizes in the executable it builds, which Emscripten
# splits into .js and .wasm: libogg is told the sizes of wasm32 instead.
ogg_sizes=()
for size in INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 \
  INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8; do
  ogg_sizes+=("-DHAVE_${size%=*}=TRUE" "-D$size")
done
ogg_and_vorbis() {
  step "libogg" cmake_build libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}" &&
    step "libvorbis" cmake_build libvorbis \
      -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
}
step "unpacking the sources" unpack
step "Emscripten's system libraries" system_libraries
# CMake's checks run one compiler at a time: the libraries configure side by side.
ogg_and_vorbis &
ogg=$!
step "FreeType" cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
freetype=$!
step "SDL2" cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF &
sdl=$!
failed=0
for job in $ogg $freetype $sdl; do wait "$job" || failed=1; done
((failed == 0)) || exit 1
touch "$prefix/.done"
echo "$prefix"
