#!/usr/bin/env bash
# The real program with each damaged file of tests/data/damaged in a slot
# where it once killed, hung or swamped the game: it starts, plays a whole
# recorded game to its end and exits with status 0 (every frame as
# recorded), says in one line what it refused, and its peak memory stays
# within that of the shipped data plus the damaged file's size plus a small
# margin. Verifying a replay runs headless, so no X server is needed.
set -euo pipefail

game=${1:?usage: hostile_data.sh path/to/velquor}
here=$(cd "$(dirname "$0")" && pwd)
damaged="$here/../data/damaged"
replay="$here/../replays/short.vqr"
data="$(dirname "$game")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
margin_kb=4096

fail() {
  echo "hostile_data.sh: $*" >&2
  exit 1
}

# A copy of the program beside fresh data folders (it finds its data beside
# its own location).
fresh_copy() {
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp "$game" "$work/game/velquor"
  cp -r "$data/texture" "$data/sound" "$work/game/"
}

# Plays the recorded game on the copy; prints its peak resident memory in
# KB. Its stderr is left in $work/err.
run_copy() {
  local status=0
  /usr/bin/time -f "%M" -o "$work/peak" "$work/game/velquor" --verify-replay "$replay" \
    >/dev/null 2>"$work/err" || status=$?
  [[ $status -eq 0 ]] || fail "it ended with status $status: $(tail -n 3 "$work/err")"
  cat "$work/peak"
}

fresh_copy
baseline=$(run_copy)
echo "shipped data: peak ${baseline} KB"

check() {
  local file=$1 folder=$2 slot=$3 refused=$4
  fresh_copy
  cp "$damaged/$file" "$work/game/$folder/$slot"
  local peak
  peak=$(run_copy)
  local size_kb=$((($(stat -c %s "$damaged/$file") + 1023) / 1024))
  echo "$file as $slot: peak ${peak} KB"
  ((peak <= baseline + size_kb + margin_kb)) ||
    fail "$file as $slot took ${peak} KB, over ${baseline} KB + ${size_kb} KB + ${margin_kb} KB"
  local lines
  lines=$(grep -c "$slot" "$work/err" || true)
  [[ $lines -eq $refused ]] || fail "$file as $slot: $lines lines name it, not $refused"
}

for picture in gif_bad_free.png gif_33b.png bmp20000.png claims16384.png png_chunk_past_eof.png; do
  check "$picture" texture background.png 1
done
check wav_zero_channels.wav sound bonus_ship.wav 1
# Only their extra chunks were harmful: dropped with a line, the sound plays.
check wav_smpl_loops.wav sound bonus_ship.wav 1
check wav_short_list.wav sound bonus_ship.wav 1
echo "hostile_data.sh: ok"
