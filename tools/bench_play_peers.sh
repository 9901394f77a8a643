#!/usr/bin/env bash
# Processor time in play of several programs running at the same time, each
# with an X server of its own (Xvfb, 1024x768x24), all pinned to the same
# cores: the game's own time and its X server's (the picture has to reach
# the screen), over SECONDS of play, for ROUNDS rounds. The start key (Z)
# is pressed on every display, then the figures are read 2 s later from
# /proc (utime + stime). Prints each round, then per program the total as
# min/median/max and as a ratio to the first program's total in the same
# round, with the load average.
# Usage: tools/bench_play_peers.sh CORES SECONDS ROUNDS NAME=COMMAND ...
#   e.g. tools/bench_play_peers.sh 12-14 12 5 \
#          "velquor=build/release/bin/velquor --renderer cpu --replay tests/replays/long.vqr" \
#          "noiz2sa=/usr/games/noiz2sa -window"
set -euo pipefail
cores=${1:?usage: bench_play_peers.sh CORES SECONDS ROUNDS NAME=COMMAND ...}
seconds=${2:?seconds}
rounds=${3:?rounds}
shift 3
(($# > 0)) || {
  echo "bench_play_peers.sh: name at least one program" >&2
  exit 1
}
names=()
commands=()
for program in "$@"; do
  names+=("${program%%=*}")
  commands+=("${program#*=}")
done
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/velquor-bench-session-bus"

# Ticks of a program of the round (index $2) or its server: a program that
# has ended before its figures were read spoils the round, so the run
# stops there with what it printed.
busy_ticks() {
  local pid=$1 index=$2
  if [[ ! -r /proc/$pid/stat ]]; then
    echo "bench_play_peers.sh: ${names[$index]} (or its X server) ended during round $round:" >&2
    cat "$work/game.$round.$index.log" "$work/xvfb.$round.$index.log" >&2 || true
    exit 1
  fi
  awk '{print $14 + $15}' "/proc/$pid/stat"
}

# Starts an X server pinned to the cores; sets `display` and `server`.
start_server() {
  local number_file=$work/display.$1
  : >"$number_file"
  taskset -c "$cores" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$number_file" 2>"$work/xvfb.$1.log" &
  server=$!
  pids+=("$server")
  for _ in $(seq 100); do
    [[ -s $number_file ]] && break
    sleep 0.1
  done
  display=:$(head -n 1 "$number_file")
}

tap() { DISPLAY=$1 xdotool keydown z && sleep 0.1 && DISPLAY=$1 xdotool keyup z; }

cores_used() { awk -v d="$1" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.3f", d / t / s }'; }

declare -A totals
for ((round = 1; round <= rounds; round++)); do
  pids=()
  games=()
  servers=()
  displays=()
  for i in "${!names[@]}"; do
    start_server "$round.$i"
    servers+=("$server")
    displays+=("$display")
    read -ra words <<<"${commands[$i]}"
    # Velquor runs one copy per user unless each copy has a lock of its own.
    lock=$work/lock.$round.$i
    mkdir -m 700 "$lock"
    VELQUOR_LOCK_DIR=$lock DISPLAY=$display SDL_AUDIODRIVER=dummy taskset -c "$cores" "${words[@]}" \
      >"$work/game.$round.$i.log" 2>&1 &
    games+=($!)
    pids+=($!)
  done
  sleep 1.5
  for display in "${displays[@]}"; do tap "$display"; done
  sleep 2
  declare -a game_before server_before
  for i in "${!names[@]}"; do
    game_before[i]=$(busy_ticks "${games[$i]}" "$i")
    server_before[i]=$(busy_ticks "${servers[$i]}" "$i")
  done
  sleep "$seconds"
  line="round $round:"
  for i in "${!names[@]}"; do
    game=$(($(busy_ticks "${games[$i]}" "$i") - game_before[i]))
    server=$(($(busy_ticks "${servers[$i]}" "$i") - server_before[i]))
    totals[$i.$round]=$((game + server))
    line+="  ${names[$i]} game $(cores_used "$game") + X $(cores_used "$server") = $(cores_used $((game + server))) cores"
  done
  echo "$line"
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
done

# min/median/max of the words given.
spread() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f / %.3f / %.3f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

for i in "${!names[@]}"; do
  values=()
  ratios=()
  for ((round = 1; round <= rounds; round++)); do
    values+=("$(cores_used "${totals[$i.$round]}")")
    ratios+=("$(awk -v a="${totals[$i.$round]}" -v b="${totals[0.$round]}" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')")
  done
  echo "${names[$i]}: game + X $(spread "${values[@]}") cores (min/median/max); to ${names[0]}: $(spread "${ratios[@]}")"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
