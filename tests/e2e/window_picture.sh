#!/usr/bin/env bash
# The CPU path's picture on a real X server, which is sent only where it
# changed: in play, the lower part of the score panel (which stands still,
# and so is never sent again) shows again in a window that was covered and
# uncovered, and in one that went full screen and back.
set -euo pipefail

game=${1:?usage: window_picture.sh path/to/velquor}
work=$(mktemp -d)
game_pid=""
cover_pid=""
source "$(dirname "$0")/lib/xserver.bash"

cleanup() {
  stop_process "$cover_pid"
  clean_up_test
}
trap cleanup EXIT

fail() { report_failure window_picture.sh "$@"; }

for tool in Xvfb openbox xdotool import compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# No backing store: what a window covers is lost, and the program is asked
# to draw it again.
start_display 1280x1024 xvfb.log -bs
start_window_manager
export XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work"
replay=$(dirname "$0")/../replays/long.vqr
SDL_AUDIODRIVER=dummy "$game" --renderer cpu --replay "$replay" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 60 xdotool search --sync --name '^Velquor$' 2>/dev/null | head -n 1) || true
[[ -n "$window" ]] || fail "the window never appeared"
size_is() { [[ $(client_size_of "$window") == "$1" ]]; }
poll 30 size_is 640x480 || fail "the client area is $(client_size_of "$window"), not 640x480"

# What the X server shows of the panel below its figures (and below the
# PAUSED mark's line, should play be held), against the first look at it.
grab() {
  import -window "$window" "$work/$1.window.png"
  convert "$work/$1.window.png" -crop 180x150+460+330 +repage "$work/$1.png"
}
differing_pixels() { compare -metric AE "$work/panel.png" "$work/$1.png" null: 2>&1 || true; }
shows_panel() {
  grab "$1"
  [[ $(differing_pixels "$1") == 0 ]]
}

sleep 3
grab panel
poll_slowly 10 shows_panel still || fail "the panel kept changing: $(differing_pixels still) pixels"

# Another window over it, then gone.
convert -size 640x480 xc:red "$work/red.png"
display -geometry +0+0 "$work/red.png" >/dev/null 2>&1 &
cover_pid=$!
covered() { xdotool search --name 'red.png' >/dev/null 2>&1; }
poll 30 covered || fail "the covering window never appeared"
cover=$(xdotool search --name 'red.png' | head -n 1)
read -r x y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
xdotool windowmove "$cover" "$x" "$y"
sleep 1
stop_process "$cover_pid"
cover_pid=""
poll_slowly 10 shows_panel uncovered || fail "uncovered, $(differing_pixels uncovered) pixels of the panel differ"

# Full screen and back: a window surface made anew each time.
xdotool windowactivate --sync "$window" 2>/dev/null || true
press() {
  xdotool keydown --window "$window" "$1"
  sleep 0.1
  xdotool keyup --window "$window" "$1" 2>/dev/null || true
}
press F1
poll 30 size_is 1280x1024 || fail "F1 did not fill the screen"
press F1
poll 30 size_is 640x480 || fail "the second F1 left the client area at $(client_size_of "$window")"
poll_slowly 10 shows_panel back || fail "back from full screen, $(differing_pixels back) pixels of the panel differ"

press Escape
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 10 game_ended || fail "Escape did not end the program"
game_pid=""
echo "window_picture.sh: the panel shown whole after a cover and after full screen"
