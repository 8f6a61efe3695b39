#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Arguments go to
# ctest (`bash scripts/test.sh -L unit` runs the quick loop); PELMORA_SKIP_DEPS=1
# skips the package installer on a machine that already has everything.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${PELMORA_SKIP_DEPS:-0}" != 1 ]; then
  bash scripts/install-deps.sh
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2 "$@"
