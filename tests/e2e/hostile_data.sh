#!/usr/bin/env bash
# The real program with each damaged file of tests/data/damaged in a slot
# where it once killed, hung or swamped the game: it starts, plays a whole
# recorded game to its end and exits with status 0 (every frame as
# recorded), says in one line what it refused, and its peak memory stays
# within that of the shipped data plus the damaged file's size plus a small
# margin. Verifying a replay runs headless, so no X server is needed. Files built to cost far more to
# decode than they hold are made here (decode_bombs.py) and held to the
# same bound.
set -euo pipefail

game=${1:?usage: hostile_data.sh path/to/velquor}
here=$(cd "$(dirname "$0")" && pwd)
damaged="$here/../data/damaged"
replay="$here/../replays/short.vqr"
data="$(dirname "$game")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
margin_kb=4096
# A sanitizer build keeps freed blocks resident for a while (AddressSanitizer's
# quarantine) and its baseline varies by a few megabytes from run to run; the
# bombs this guards against cost hundreds of megabytes, so a wider margin
# there still catches them.
if ldd "$game" 2>/dev/null | grep -q libasan; then margin_kb=8192; fi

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

# check FILE FOLDER SLOT LINES: FILE (a path, or a name in
# tests/data/damaged) as SLOT, named by LINES lines, within its size and
# the margin beside the shipped data's peak.
check() {
  local file=$1 folder=$2 slot=$3 refused=$4
  [[ $file == /* ]] || file="$damaged/$file"
  fresh_copy
  cp "$file" "$work/game/$folder/$slot"
  local peak
  peak=$(run_copy)
  local size_kb=$((($(stat -c %s "$file") + 1023) / 1024))
  file=$(basename "$file")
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

bombs="$work/bombs"
mkdir -p "$bombs"
make_bomb() { python3 "$here/decode_bombs.py" "$@"; }
# Inside the 8 MiB a picture file may hold, 1000 compressed texts of 8 MB
# each (once 54 s and 7.8 GB) and 64 MiB of zeros after the last row: the
# picture loads, and neither is inflated.
make_bomb text-png "$bombs/texts.png" 1000
make_bomb zeros-png "$bombs/zeros.png" 64
check "$bombs/texts.png" texture background.png 0
check "$bombs/zeros.png" texture background.png 0
# 8-bit mono effects of 16 MiB at 8000 and 4000 frames a second, which the
# mixer once widened to 905 MB (and at 4000 overflowed): refused in one
# line, as an effect and as the music.
make_bomb wav "$bombs/8000.wav" 8000
make_bomb wav "$bombs/4000.wav" 4000
for sound in 8000.wav 4000.wav; do
  check "$bombs/$sound" sound myshot.wav 1
  check "$bombs/$sound" sound bonus_ship.wav 1
done
echo "hostile_data.sh: ok"
