#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" play

build=$root/build/release
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DVELQUOR_TESTS=OFF -DVELQUOR_BENCH=OFF -DVELQUOR_TOOLS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target velquor
exec "$build/bin/velquor"
