#!/usr/bin/env bash
# Runs the pacing benchmark on a private Xvfb display.
# Usage: tools/bench_pacing.sh [build folder]   (default: build)
set -euo pipefail
build=${1:-build}
program="$build/bin/pacing_run"
[[ -x "$program" ]] || { echo "bench_pacing.sh: build $program first" >&2; exit 1; }
work=$(mktemp -d)
source "$(dirname "$0")/../tests/e2e/lib/xserver.bash"
fail() {
  echo "bench_pacing.sh: $*" >&2
  exit 1
}
cleanup() {
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
start_display 1280x1024
SDL_AUDIODRIVER=dummy "$program"
