#!/usr/bin/env bash
# measure_play.sh [build folder] [seconds] [repeats]: the processor time and
# peak resident memory of real play on each drawing path, the paths taking
# turns. Each run starts the game on its own Xvfb (1024x768x24), starts a
# game from the title, fires and sways for the given seconds (the
# background overlay fades in while firing), then ends it with SIGTERM.
# Prints per run: path, processor cores used (user+system over wall time)
# and peak resident memory; then the medians.
set -euo pipefail

build=${1:-build/base}
seconds=${2:-10}
repeats=${3:-3}
program=$(realpath "$build/bin/velquor")

one_run() {
  local path=$1 report
  report=$(mktemp)
  xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    program=$1 path=$2 seconds=$3 report=$4
    /usr/bin/time -f "%e %U %S %M" -o "$report" "$program" --renderer "$path" &
    pid=$!
    sleep 1.5
    window=$(xdotool search --sync --name Velquor | head -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    press() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; }
    press z
    end=$((SECONDS + seconds))
    while [[ $SECONDS -lt $end ]]; do
      xdotool keydown z keydown Left; sleep 0.5; xdotool keyup Left keyup z
      xdotool keydown z keydown Right; sleep 0.5; xdotool keyup Right keyup z
    done
    pkill -TERM -P "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  ' _ "$program" "$path" "$seconds" "$report"
  # %e wall, %U user, %S system seconds, %M peak resident KiB
  read -r wall user system peak < <(tail -n 1 "$report")
  rm -f "$report"
  awk -v p="$path" -v w="$wall" -v u="$user" -v s="$system" -v m="$peak" \
    'BEGIN { printf "%s %.3f %.1f\n", p, (u + s) / w, m / 1024 }'
}

results=$(mktemp)
for ((i = 0; i < repeats; ++i)); do
  for path in cpu gpu; do
    one_run "$path" | tee -a "$results"
  done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for path in cpu gpu; do
  cores=$(grep "^$path " "$results" | awk '{ print $2 }' | median)
  peak=$(grep "^$path " "$results" | awk '{ print $3 }' | median)
  echo "median $path: $cores of a core, peak resident $peak MiB (of $repeats runs)"
done
rm -f "$results"
