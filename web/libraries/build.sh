#!/usr/bin/env bash
# Builds SDL2, FreeType, libogg and libvorbis for the browser from Debian's
# source packages into a prefix under the web cache, named after the source
# versions, the compiler and this script, so a second build reuses it.
# Prints the prefix.
#
# The libraries are compiled from lists of their sources rather than through
# their own build systems: those run hundreds of configure checks, and each
# check through Emscripten starts a compiler and a linker (SDL2's alone took
# longer than the rest of the browser build). The configuration each library
# needs for the browser is in the sources already (SDL2's SDL_config.h picks
# its Emscripten settings; FreeType's default options need nothing outside
# it) except libogg's type sizes, written below.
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
mkdir -p "$prefix/include" "$prefix/lib"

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

# One source file of a library into its object folder.
compile_one() {
  local source=$1 objects=$2
  shift 2
  emcc -O2 -w "$@" -c "$source" -o "$objects/${source//\//_}.o"
}
export -f compile_one

# library NAME SOURCE_DIR FLAGS... -- SOURCES...: compiles the sources (paths
# relative to the source folder) on every core into the prefix's libNAME.a.
library() {
  local name=$1 dir=$2 flags=()
  shift 2
  while [ "$1" != "--" ]; do
    flags+=("$1")
    shift
  done
  shift
  local objects="$work/objects-$name"
  mkdir -p "$objects"
  (cd "$dir" && printf '%s\n' "$@" |
    xargs -P "$(nproc)" -I{} bash -c 'compile_one "$@"' _ {} "$objects" "${flags[@]}")
  emar rcs "$prefix/lib/lib$name.a" "$objects"/*.o
}

source_dir() { echo "$work/$1"-*/; }

unpack() {
  (cd "$work" && apt-get source -q "${sources[@]}")
}

# Emscripten builds its C and C++ libraries on first use: here, once.
system_libraries() {
  cd "$work" && printf "int main(){return 0;}\n" >probe.cpp &&
    em++ $PELMORA_WEB_LINK_FLAGS -O2 -fexceptions probe.cpp -o probe.js
}

sdl2() {
  local dir
  dir=$(source_dir libsdl2)
  mkdir -p "$prefix/include/SDL2"
  cp "$dir"/include/*.h "$prefix/include/SDL2/"
  # The subsystems, and the browser's backend (or the dummy) of each.
  (cd "$dir/src" && shopt -s nullglob && echo *.c \
    {atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,locale,misc,power,render}/*.c \
    {sensor,stdlib,thread,timer,video}/*.c audio/{disk,dummy,emscripten}/*.c \
    filesystem/emscripten/*.c haptic/dummy/*.c joystick/emscripten/*.c loadso/dlopen/*.c \
    locale/emscripten/*.c misc/emscripten/*.c power/emscripten/*.c \
    render/{opengles2,software}/*.c sensor/dummy/*.c thread/generic/*.c timer/unix/*.c \
    video/{dummy,emscripten,yuv2rgb}/*.c) >"$work/sdl2-sources"
  # shellcheck disable=SC2046
  library SDL2 "$dir/src" -I"$dir/include" -- $(cat "$work/sdl2-sources")
}

freetype() {
  local dir
  dir=$(source_dir freetype)
  mkdir -p "$prefix/include/freetype2"
  cp -r "$dir/include/ft2build.h" "$dir/include/freetype" "$prefix/include/freetype2/"
  # The modules the default module list names, with FreeType's own zlib copy.
  library freetype "$dir" -DFT2_BUILD_LIBRARY -I"$dir/include" -- \
    src/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftbdf,ftbitmap,ftcid,ftfstype}.c \
    src/base/{ftgasp,ftglyph,ftgxval,ftmm,ftotval,ftpatent,ftpfr,ftstroke,ftsynth}.c \
    src/base/{fttype1,ftwinfnt}.c src/autofit/autofit.c src/bdf/bdf.c src/cff/cff.c \
    src/cid/type1cid.c src/gzip/ftgzip.c src/lzw/ftlzw.c src/pcf/pcf.c src/pfr/pfr.c \
    src/psaux/psaux.c src/pshinter/pshinter.c src/psnames/psnames.c src/raster/raster.c \
    src/sdf/sdf.c src/sfnt/sfnt.c src/smooth/smooth.c src/svg/svg.c \
    src/truetype/truetype.c src/type1/type1.c src/type42/type42.c src/winfonts/winfnt.c
}

ogg_and_vorbis() {
  local ogg vorbis
  ogg=$(source_dir libogg)
  vorbis=$(source_dir libvorbis)
  mkdir -p "$prefix/include/ogg" "$prefix/include/vorbis"
  cp "$ogg"/include/ogg/{ogg,os_types}.h "$prefix/include/ogg/"
  # What libogg's configure would write for wasm32.
  cat >"$prefix/include/ogg/config_types.h" <<'TYPES'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
TYPES
  cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/"
  library ogg "$ogg" -I"$prefix/include" -- src/bitwise.c src/framing.c
  # The decoder and vorbisfile; the encoder and the tuning tools are not needed.
  library vorbis "$vorbis" -I"$prefix/include" -I"$vorbis/lib" -- \
    lib/{analysis,bitrate,block,codebook,envelope,floor0,floor1,info,lookup,lpc,lsp}.c \
    lib/{mapping0,mdct,psy,registry,res0,sharedbook,smallft,synthesis,window}.c \
    lib/vorbisfile.c
}

step "unpacking the sources" unpack
step "Emscripten's system libraries" system_libraries
step "SDL2" sdl2
step "FreeType" freetype
step "libogg and libvorbis" ogg_and_vorbis
touch "$prefix/.done"
echo "$prefix"
