#!/usr/bin/env bash
# Builds the fuzzers (data parsers, script engine, script checker) with clang and
# runs each for SECONDS (default 20).
# Corpora are kept in build-fuzz/corpus/<target>; crashes land in build-fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPELMORA_FUZZ=ON -DPELMORA_WERROR=ON -DPELMORA_BUILD_CONTENT=OFF \
  -DPELMORA_BUILD_TESTS=OFF -DPELMORA_BUILD_BENCHMARKS=OFF >/dev/null
# The fuzz targets, as fuzz/CMakeLists.txt found them.
mapfile -t targets <"$build/fuzz/fuzz-targets.txt"
cmake --build "$build" -j2 --target "${targets[@]}"

mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "fuzz/seeds/$target"
done
