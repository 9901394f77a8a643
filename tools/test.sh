#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# runs every test. Extra arguments go to CMake; VELQUOR_BUILD_DIR picks the
# build folder (default build/test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" test

build=${VELQUOR_BUILD_DIR:-$root/build/test}
jobs=$(nproc)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_WERROR=ON "$@"
cmake --build "$build" -j"$jobs"
cd "$build"
ctest -j"$jobs" --output-on-failure
