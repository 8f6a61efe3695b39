#!/usr/bin/env bash
# Builds the sound tests with ThreadSanitizer in their own build folder and
# runs them: the music streams are the only code of the game with threads.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TSAN_BUILD_DIR:-build-tsan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_WERROR=ON \
  -DPELMORA_TSAN=ON -DPELMORA_BUILD_CONTENT=OFF -DPELMORA_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target sound_tests -j2
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$build/tests/sound/sound_tests" "$@"
