#!/usr/bin/env bash
# Runs the pacing benchmark on a private Xvfb display.
# Usage: tools/bench_pacing.sh [build folder]   (default: build)
set -euo pipefail
build=${1:-build}
program="$build/bin/pacing_run"
[[ -x "$program" ]] || { echo "bench_pacing.sh: build $program first" >&2; exit 1; }
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 number <&"$fd" || { echo "bench_pacing.sh: Xvfb did not start" >&2; exit 1; }
exec {fd}>&-
DISPLAY=":$number" SDL_AUDIODRIVER=dummy "$program"
