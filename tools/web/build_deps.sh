#!/usr/bin/env bash
# Builds the libraries the web build links (zlib, libpng, SDL2 and SDL2_mixer
# with WAV alone) to WebAssembly from Debian's own source packages, into
# <folder>/prefix. Done once: a second run finds the stamp and returns.
#   tools/web/build_deps.sh <folder>
# Needs emcmake on PATH and EM_CACHE set by the caller (tools/web/build.sh).
set -euo pipefail
folder=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
prefix=$folder/prefix
stamp=$prefix/.built
jobs=${VELQUOR_JOBS:-8}
packages=(zlib libpng1.6 libsdl2 libsdl2-mixer)
# The stamp names the recipe: a change to these scripts builds anew.
recipe=$(cat "$0" "$here/fetch_sources.sh" | sha256sum | cut -d' ' -f1)
[[ -f $stamp && "$(cat "$stamp")" == "$recipe" ]] && exit 0

src=$folder/src
rm -rf "$src" "$folder/build" "$prefix"
mkdir -p "$src" "$folder/build" "$prefix"
"$here/fetch_sources.sh" "$src" "${packages[@]}"

# The one unpacked source folder of a package: <package>-<version>/.
source_of() {
  local found=("$src/$1"-[0-9]*/)
  [[ ${#found[@]} -eq 1 && -d ${found[0]} ]] || { echo "build_deps: no source of $1" >&2; exit 1; }
  echo "${found[0]%/}"
}

# Runs a step of a library's build with its output in <name>.log, shown
# only when the step fails.
logged() {
  local name=$1
  shift
  if ! "$@" >>"$folder/build/$name.log" 2>&1; then
    tail -n 40 "$folder/build/$name.log" >&2
    echo "build_deps: $name failed (all of it in $folder/build/$name.log)" >&2
    exit 1
  fi
}

# Static, optimised for size, installed into the prefix, found only there.
cmake_build() {
  local name=$1 source=$2
  shift 2
  logged "$name" emcmake cmake -S "$source" -B "$folder/build/$name" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  logged "$name" cmake --build "$folder/build/$name" -j"$jobs"
  logged "$name" cmake --install "$folder/build/$name"
  echo "build_deps: $name built"
}

# zlib's CMake build insists on a shared library, which emscripten does not
# make; its own configure script builds the static one alone.
zlib_build() (
  cd "$(source_of zlib)"
  emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a &&
    emmake make install
)
logged zlib zlib_build
echo "build_deps: zlib built"

cmake_build libpng "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

# SDL draws into the page's canvas and plays through Web Audio; no threads.
cmake_build sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# The game's sounds are WAV files: every other format is left out.
cmake_build sdl2_mixer "$(source_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

echo "$recipe" >"$stamp"
