#!/usr/bin/env bash
# Takes the README's screenshots from the real game: runs it under Xvfb,
# drives it with xdotool and writes docs/screenshots/title.png, play.png
# (bullets on screen) and gameover.png.
#   tools/screenshots.sh [path/to/velquor]   (default build/bin/velquor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/bin/velquor}
out=$root/docs/screenshots
texture=$(dirname "$game")/texture
work=$(mktemp -d)
game_pid=""
source "$root/tests/e2e/lib/xserver.bash"
fail() {
  echo "screenshots.sh: $*" >&2
  exit 1
}
trap clean_up_test EXIT

# A display of our own, numbered by Xvfb itself so it never clashes.
start_display 640x480

# A runtime folder of our own: the game refuses to start twice per runtime
# folder, and a test run of the game may be going on beside us.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime VELQUOR_LOCK_DIR=$work/runtime SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Velquor$' | head -n1) || true
if [[ -z "$window" ]]; then
  echo "the game's window did not appear:" >&2
  cat "$work/game.log" >&2
  exit 1
fi
xdotool windowfocus --sync "$window" || true

capture() { import -window "$window" "$1"; }

# A key tap the game can see: it polls key state once a frame, so the key
# stays down for a few frames.
tap() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

# True when the screenshot $1 shows the texture region of $2 (x y w h) at
# screen position (dx, dy) texel for texel, its key colour $7 left aside.
shows_region() {
  local shot=$1 image=$2 x=$3 y=$4 w=$5 h=$6 key=$7 dx=$8 dy=$9
  paste -d' ' \
    <(convert "$texture/$image" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- | tail -n +2 |
      awk '{print $3}') \
    <(convert "$shot" -crop "${w}x${h}+${dx}+${dy}" +repage -depth 8 txt:- | tail -n +2 |
      awk '{print $3}') |
    awk -v key="$key" '
      substr($1, 1, 7) != key { n++; if (substr($1, 1, 7) == substr($2, 1, 7)) same++ }
      END { exit !(n > 0 && same >= 0.9 * n) }'
}

# Share of bright pixels in a band between the formation and the ship:
# the bullets.
bullet_share() {
  convert "$1" -crop 448x90+0+320 +repage -colorspace gray -threshold 70% -format '%[fx:mean]' info:
}

mkdir -p "$out"

# Title: wait for the slide-in, then catch the blinking prompt while shown.
sleep 2
for _ in $(seq 40); do
  capture "$work/title.png"
  if shows_region "$work/title.png" title01.png 0 64 160 32 '#00FF00' 64 320; then
    cp "$work/title.png" "$out/title.png"
    break
  fi
  sleep 0.2
done
[[ -f "$out/title.png" ]] || { echo "no title screen seen" >&2; exit 1; }

# Play: start, and for a while weave left and right firing all the time
# (a thinner convoy attacks with the larger patterns, and aimed bullets
# mostly miss a moving ship), keeping the frame with the most bullets; then
# hold still until a bullet ends the game.
tap z
sleep 3
best=0
direction=Left
xdotool keydown "$direction"
for i in $(seq 150); do
  tap z
  shot="$work/play_$i.png"
  capture "$shot"
  if shows_region "$shot" scorepanel01.png 0 80 176 32 '#333333' 136 224; then
    cp "$shot" "$out/gameover.png"
    break
  fi
  share=$(bullet_share "$shot")
  if awk -v a="$share" -v b="$best" 'BEGIN { exit !(a > b) }'; then
    best=$share
    cp "$shot" "$out/play.png"
  fi
  if ((i % 5 == 0)); then
    xdotool keyup "$direction"
    [[ $direction == Left ]] && direction=Right || direction=Left
    xdotool keydown "$direction"
  fi
done
xdotool keyup "$direction"
for _ in $(seq 600); do
  [[ -f "$out/gameover.png" ]] && break
  capture "$work/end.png"
  if shows_region "$work/end.png" scorepanel01.png 0 80 176 32 '#333333' 136 224; then
    cp "$work/end.png" "$out/gameover.png"
  fi
  sleep 0.2
done
[[ -f "$out/play.png" ]] || { echo "no play frame seen" >&2; exit 1; }
[[ -f "$out/gameover.png" ]] || { echo "the game never ended" >&2; exit 1; }
echo "wrote $out/title.png, play.png and gameover.png"
