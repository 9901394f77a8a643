#!/usr/bin/env bash
# The whole-program figures of two configurations of the real game, side by
# side in one run on this machine, each on an Xvfb server of its own:
#   - exec to the first presented frame: alternating runs (A B, B A, ...);
#   - then, both running at once: processor use of the whole process (every
#     thread) in play on stage 1, first with no input, then with Z held
#     (firing), as a fraction of one core; peak resident memory (VmHWM);
#     mean frame rate and p99 frame interval over those two phases.
# Every figure as min/median/max over the repeats, and as the ratio B/A
# (per run or per pair, then min/median/max).
# A configuration is a list of words: NAME=value words go to the program's
# environment, the others are its arguments, e.g. "--renderer cpu" or
# "SDL_RENDER_DRIVER=software"; a word @PATH runs the program at PATH
# instead of BUILD's (an older build, to compare with).
# Presents are noted by a library preloaded into the program
# (bench/present_stamp.cpp); processor time and memory are read from /proc.
# Usage: tools/bench_figures.sh BUILD CONFIG_A CONFIG_B [repeats [start-up runs]]
#   (BUILD: a Release build folder with the benchmarks; repeats default 3,
#   start-up runs 10 of each)
set -euo pipefail
build=${1:?usage: bench_figures.sh BUILD CONFIG_A CONFIG_B [repeats [start-up runs]]}
configs=("${2?config A}" "${3?config B}")
repeats=${4:-3}
startup_runs=${5:-10}
program="$build/bin/velquor"
shim="$build/bin/libvelquor_present_stamp.so"
[[ -x "$program" && -f "$shim" ]] || {
  echo "bench_figures.sh: build $program and $shim first" >&2
  exit 1
}
phase_seconds=${VELQUOR_FIGURE_PHASE_SECONDS:-10}
work=$(mktemp -d)
ticks=$(getconf CLK_TCK)
source "$(dirname "$0")/../tests/e2e/lib/xserver.bash"
fail() {
  echo "bench_figures.sh: $*" >&2
  exit 1
}

xvfb_pids=()
game_pids=()
cleanup() {
  local pid
  for pid in "${game_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  for pid in "${xvfb_pids[@]}"; do stop_process "$pid"; done
  rm -rf "$work"
}
trap cleanup EXIT

# Each configuration's game on an X server of its own; every command below
# names its display.
displays=()
for i in 0 1; do
  start_display 1280x1024 "xvfb$i.log"
  xvfb_pids+=("$xvfb_pid")
  displays+=("$DISPLAY")
done

# Holds a key about 0.1 s on a display: a tap in one instant is missed by a
# game that reads the keys once a frame.
tap() { DISPLAY=$1 xdotool keydown "$2" && sleep 0.1 && DISPLAY=$1 xdotool keyup "$2"; }

# Starts configuration $1 on display $2, its presents noted in $3; sets
# `launched` to its process id. The moment of the exec is left in $3.exec.
launch() {
  local config=$1 display=$2 log=$3 word run=$program
  local -a environment=() arguments=()
  read -ra words <<<"$config"
  for word in "${words[@]}"; do
    if [[ $word == @* ]]; then
      run=${word#@}
    elif [[ $word == *=* && $word != -* ]]; then
      environment+=("$word")
    else
      arguments+=("$word")
    fi
  done
  : >"$log"
  mkdir -p "$log.lock" && chmod 700 "$log.lock"
  (
    export DISPLAY=$display VELQUOR_PRESENT_LOG=$log VELQUOR_LOCK_DIR=$log.lock
    export SDL_AUDIODRIVER=dummy LD_PRELOAD=$shim
    for word in "${environment[@]}"; do export "${word?}"; done
    echo "$EPOCHREALTIME" >"$log.exec"
    exec "$run" "${arguments[@]}"
  ) >/dev/null 2>"$log.err" &
  launched=$!
  game_pids+=("$launched")
}

# Waits until the log holds $2 presents (30 s at most).
await_presents() {
  local i
  for ((i = 0; i < 3000; i++)); do
    (($(wc -l <"$1") >= $2)) && return 0
    sleep 0.01
  done
  echo "bench_figures.sh: no picture from the game; its errors: $(tail -n 3 "$1.err")" >&2
  return 1
}

# Ends a game: the quit signal ends it as its close box does.
finish() {
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local pid running=()
  for pid in "${game_pids[@]}"; do [[ $pid == "$1" ]] || running+=("$pid"); done
  game_pids=("${running[@]}")
}

# Processor ticks of the whole process so far (user and system, all threads).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# min, median and max of the numbers on stdin, in format $1.
spread() {
  sort -g | awk -v f="$1" '{v[NR] = $1} END {
    if (NR == 0) { print "none"; exit }
    printf(f " / " f " / " f "\n", v[1], v[int((NR + 1) / 2)], v[NR]) }'
}

echo "== A: ${configs[0]}"
echo "== B: ${configs[1]}"

echo "== exec to first presented frame, $startup_runs alternating runs of each"
: >"$work/startup"
for ((run = 0; run < startup_runs; run++)); do
  order=(0 1)
  ((run % 2 == 0)) || order=(1 0)
  for c in "${order[@]}"; do
    log="$work/start$c"
    launch "${configs[$c]}" "${displays[$c]}" "$log"
    await_presents "$log" 1
    first=$(head -n 1 "$log")
    exec_us=$(sed 's/\.//' "$log.exec")
    echo "$run $c $((first - exec_us))" >>"$work/startup"
    finish "$launched"
  done
done
for c in 0 1; do
  printf '%s: %s ms (min / median / max)\n' "$([[ $c == 0 ]] && echo A || echo B)" \
    "$(awk -v c="$c" '$2 == c {print $3 / 1000}' "$work/startup" | spread %.1f)"
done
printf 'B/A per pair: %s\n' "$(awk '{t[$1, $2] = $3; n = $1 > n ? $1 : n} END {
  for (r = 0; r <= n; r++) print t[r, 1] / t[r, 0] }' "$work/startup" | spread %.3f)"

echo "== play on stage 1, both at once: ${phase_seconds} s with no input, then ${phase_seconds} s firing; $repeats runs"
: >"$work/play"
for ((run = 0; run < repeats; run++)); do
  pids=()
  for c in 0 1; do
    launch "${configs[$c]}" "${displays[$c]}" "$work/play$c"
    pids+=("$launched")
  done
  for c in 0 1; do await_presents "$work/play$c" 60; done
  # From the title into stage 1 (its start takes about a second).
  taps=()
  for c in 0 1; do
    tap "${displays[$c]}" z &
    taps+=($!)
  done
  wait "${taps[@]}"
  sleep 1.5
  declare -A ticks_at=()
  start_us=$(now_us)
  for c in 0 1; do ticks_at[$c, 0]=$(cpu_ticks "${pids[$c]}"); done
  sleep "$phase_seconds"
  idle_end_us=$(now_us)
  for c in 0 1; do
    ticks_at[$c, 1]=$(cpu_ticks "${pids[$c]}")
    DISPLAY=${displays[$c]} xdotool keydown z
  done
  sleep "$phase_seconds"
  end_us=$(now_us)
  for c in 0 1; do
    ticks_at[$c, 2]=$(cpu_ticks "${pids[$c]}")
    DISPLAY=${displays[$c]} xdotool keyup z
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/${pids[$c]}/status")
    idle=$(awk -v a="${ticks_at[$c, 0]}" -v b="${ticks_at[$c, 1]}" -v t="$ticks" \
      -v s="$start_us" -v e="$idle_end_us" 'BEGIN {print (b - a) / t / ((e - s) / 1e6)}')
    firing=$(awk -v a="${ticks_at[$c, 1]}" -v b="${ticks_at[$c, 2]}" -v t="$ticks" \
      -v s="$idle_end_us" -v e="$end_us" 'BEGIN {print (b - a) / t / ((e - s) / 1e6)}')
    # Frame intervals between presents inside the two phases.
    awk -v s="$start_us" -v e="$end_us" '$1 >= s && $1 <= e {
        if (last) print $1 - last; last = $1 }' "$work/play$c" | sort -g >"$work/intervals"
    frames=$(awk '{d[NR] = $1; sum += $1} END {
        printf("%.4f %.3f", NR * 1e6 / sum, d[int(NR * 0.99 + 0.999)] / 1000) }' "$work/intervals")
    echo "$run $c $idle $firing $hwm $frames" >>"$work/play"
  done
  for c in 0 1; do finish "${pids[$c]}"; done
done

figure() {
  local column=$1 name=$2 format=$3
  for c in 0 1; do
    printf '%s %s: %s\n' "$name" "$([[ $c == 0 ]] && echo A || echo B)" \
      "$(awk -v c="$c" -v k="$column" '$2 == c {print $k}' "$work/play" | spread "$format")"
  done
  printf '%s B/A: %s\n' "$name" "$(awk -v k="$column" '{v[$1, $2] = $k; n = $1 > n ? $1 : n} END {
    for (r = 0; r <= n; r++) if (v[r, 0] > 0) print v[r, 1] / v[r, 0] }' "$work/play" | spread %.3f)"
}
echo "(min / median / max over $repeats runs)"
figure 3 "processor, no input (cores)" %.3f
figure 4 "processor, firing (cores)" %.3f
figure 5 "peak resident memory (KiB)" %.0f
figure 6 "mean frame rate (fps)" %.3f
figure 7 "p99 frame interval (ms)" %.2f
