#!/usr/bin/env bash
# Line coverage of the data-file readers by the fuzzing harnesses: runs
# tools/fuzz.sh for SECONDS (default 60) keeping what each harness found,
# builds the harnesses again with clang's source-based coverage (in
# build/fuzz-cov), replays each over its seeds and its findings, and prints
# the line coverage of each layer file they reach.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${VELQUOR_FUZZ_COV_BUILD_DIR:-build/fuzz-cov}
jobs=${VELQUOR_JOBS:-8}
files=(src/platform/data/data_file.cpp src/platform/data/png_check.cpp src/platform/data/png_decode.cpp
  src/platform/data/wav_parse.cpp src/platform/data/file.cpp src/platform/video/texture.cpp
  src/platform/audio/sound.cpp src/replay/replay.cpp)

for tool in clang++ llvm-profdata-14 llvm-cov-14; do
  command -v "$tool" >/dev/null || { echo "fuzz_coverage.sh: $tool is missing: run tools/deps.sh fuzz" >&2; exit 1; }
done

found="$PWD/$build/found"
mkdir -p "$found"
VELQUOR_FUZZ_KEEP="$found" tools/fuzz.sh "$seconds"

coverage="-fprofile-instr-generate -fcoverage-mapping"
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_FUZZ=ON \
  -DVELQUOR_TESTS=OFF -DVELQUOR_BENCH=OFF -DVELQUOR_TOOLS=OFF \
  -DCMAKE_CXX_FLAGS="$coverage" -DCMAKE_EXE_LINKER_FLAGS="$coverage" >/dev/null
cmake --build "$build" --target velquor_fuzzers -j"$jobs" >/dev/null

profiles="$PWD/$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
objects=()
while read -r fuzzer corpus; do
  # -runs=0: run every file once and stop.
  LLVM_PROFILE_FILE="$profiles/$fuzzer.profraw" "$build/bin/$fuzzer" -runs=0 \
    "$corpus" "$found/$fuzzer" >"$profiles/$fuzzer.log" 2>&1
  objects+=(-object "$build/bin/$fuzzer")
done <"$build/fuzzers.txt"

llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
echo "Line coverage after $seconds s of fuzzing (seeds and findings replayed):"
llvm-cov-14 report "${objects[@]:1}" -instr-profile="$profiles/all.profdata" "${files[@]}" |
  awk 'NR > 2 && $1 != "" && $1 !~ /^-/ {
         printf "%-28s %6s lines %6s missed %8s\n", $1, $8, $9, $10 }'
