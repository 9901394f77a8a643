#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the data-file readers with clang and
# runs each for SECONDS (default 60) on a scratch copy of its seed corpus.
# A crash leaves its input in build/fuzz/artifacts/ and fails the script;
# each harness prints its final statistics.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${VELQUOR_FUZZ_BUILD_DIR:-build/fuzz}
jobs=${VELQUOR_JOBS:-8}

CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_FUZZ=ON \
  -DVELQUOR_TESTS=OFF -DVELQUOR_BENCH=OFF -DVELQUOR_TOOLS=OFF >/dev/null
cmake --build "$build" --target velquor_fuzzers -j"$jobs"

artifacts="$PWD/$build/artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
while read -r fuzzer corpus; do
  echo "== $fuzzer, $seconds s"
  mkdir -p "$scratch/$fuzzer"
  cp "$corpus"/* "$scratch/$fuzzer/"
  # Quiet about each refused file: the harness loads thousands a second.
  if ! "$build/bin/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/$fuzzer-" "$scratch/$fuzzer" \
    2> >(grep -v '^Velquor: ' >&2); then
    echo "fuzz.sh: $fuzzer found a fault; its input is in $artifacts" >&2
    failed=1
  fi
done <"$build/fuzzers.txt"
exit "$failed"
