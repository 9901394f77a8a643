#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the data-file readers with clang and
# runs them all at once, each for SECONDS (default 60) on a scratch copy of
# its seed corpus, one process per harness. Prints each harness's final
# statistics (runs, cov:, ft:). A fault leaves its input in
# build/fuzz/artifacts/ and fails the script. VELQUOR_FUZZ_KEEP=DIR keeps
# each harness's grown corpus in DIR/<harness> (tools/fuzz_coverage.sh uses it).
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
work=${VELQUOR_FUZZ_KEEP:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One harness in the background: its log in $work/<harness>.log.
start() {
  local fuzzer=$1 corpus=$2
  rm -rf "${work:?}/$fuzzer"
  mkdir -p "$work/$fuzzer"
  cp "$corpus"/* "$work/$fuzzer/"
  "$build/bin/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/$fuzzer-" "$work/$fuzzer" \
    >"$work/$fuzzer.log" 2>&1 &
  pids[$fuzzer]=$!
}

# The last coverage line and the run count, or the fault's first lines.
report() {
  local fuzzer=$1 status=$2 log="$work/$1.log"
  local runs cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    printf '%-18s ok     runs: %-10s %s\n' "$fuzzer" "${runs:-?}" "${cov:-cov: ?}"
    return 0
  fi
  printf '%-18s FAULT  status %s; its input is in %s\n' "$fuzzer" "$status" "$artifacts" >&2
  grep -E 'ERROR|runtime error|SUMMARY|deadly signal|Test unit written' "$log" | head -n 8 >&2
  return 1
}

declare -A pids
while read -r fuzzer corpus; do
  start "$fuzzer" "$corpus"
done <"$build/fuzzers.txt"
echo "fuzz.sh: ${#pids[@]} harnesses running for $seconds s each, side by side"

failed=0
for fuzzer in $(printf '%s\n' "${!pids[@]}" | sort); do
  status=0
  wait "${pids[$fuzzer]}" || status=$?
  report "$fuzzer" "$status" || failed=1
done
exit "$failed"
