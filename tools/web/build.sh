#!/usr/bin/env bash
# Builds the game as a web page into build/web/: index.html with its script
# and style, velquor.js, velquor.wasm and velquor.data (texture/ and
# sound/). Serve that folder with any static server, for instance
#   python3 -m http.server --bind 127.0.0.1 -d build/web 8000
# The libraries (SDL2, SDL2_mixer, libpng, zlib) are built once from
# Debian's sources into build/web-deps/, and emscripten's own system
# libraries into build/web-deps/emcache/: later builds start at once.
# Installs Debian's emscripten first if it is missing (as root or through
# sudo, tools/deps.sh web-build).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
deps=$root/build/web-deps
jobs=${VELQUOR_JOBS:-8}

tools/deps.sh web-build
# emscripten's cache lives in the build folder, built by emscripten itself
# on first use (Debian's copy under /usr is read-only and frozen).
export EM_CACHE=$deps/emcache
export EM_FROZEN_CACHE=
mkdir -p "$EM_CACHE"
# emscripten's JavaScript passes need Debian's acorn, which a Node.js from
# elsewhere (NodeSource's) does not look for in Debian's module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

VELQUOR_JOBS=$jobs tools/web/build_deps.sh "$deps"

emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DVELQUOR_WEB_PREFIX="$deps/prefix" \
  -DVELQUOR_WEB_OUTPUT="$root/build/web" -DVELQUOR_TESTS=OFF -DVELQUOR_BENCH=OFF \
  -DVELQUOR_TOOLS=OFF "$@" >/dev/null
cmake --build build/web-build -j"$jobs"
echo "build.sh: the page is in build/web/"
