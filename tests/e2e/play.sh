#!/usr/bin/env bash
# Plays the real program under Xvfb as a person would: the title shows,
# Z starts a game, the arrow keys move the ship, the playfield, formation
# and panel are on screen, P pauses under the PAUSED mark and resumes, and
# Escape quits cleanly, also while paused. (What a shot does is
# checked frame by frame by the director tests.)
set -euo pipefail

game=${1:?usage: play.sh path/to/velquor}
root=$(cd "$(dirname "$0")/../.." && pwd)
textures="$root/assets/texture"
work=$(mktemp -d)
game_pid=""
source "$(dirname "$0")/lib/xserver.bash"

trap clean_up_test EXIT

fail() { report_failure play.sh "$@"; }

# The opaque colours of a texture region, keys (pure green, dark grey) left out.
palette() {
  local file=$1 crop=$2
  convert "$textures/$file" -crop "$crop" +repage -unique-colors -depth 8 txt:- |
    awk 'NR > 1 { print substr($3, 1, 7) }' | grep -v -e '#00FF00' -e '#333333' | sort -u
}

# Colours of $1 that the playfield background never shows.
distinct_from_background() {
  comm -23 "$1" "$work/background.pal"
}

# Number of pixels of the shot image inside the region whose colour is in
# the palette file.
count_in_region() {
  local image=$1 region=$2 pal=$3
  convert "$image" -crop "$region" +repage -depth 8 txt:- |
    awk -v pal="$pal" 'BEGIN { while ((getline c < pal) > 0) want[c] = 1 }
      NR > 1 && (substr($3, 1, 7) in want) { n++ } END { print n + 0 }'
}

# Number of pixels in the region that are not the dark-blue clear colour.
count_not_clear() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- |
    awk 'NR > 1 && substr($3, 1, 7) != "#000080" { n++ } END { print n + 0 }'
}

screenshot() {
  import -window "$window" "$work/$1.png" 2>/dev/null
}

# Holds a key for a little over two frames at the least, so polling sees it.
tap() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

title_shown() {
  screenshot title && [[ $(count_in_region "$work/title.png" 320x64+16+16 "$work/logo.pal") -ge 500 ]]
}

# Play has begun once the title's logo is gone and the panel is up (the
# title picture shows enemies and a ship of its own, so those prove nothing
# before).
play_shown() {
  screenshot play &&
    [[ $(count_in_region "$work/play.png" 320x64+16+16 "$work/logo.pal") -lt 50 ]] &&
    [[ $(count_in_region "$work/play.png" 192x480+448+0 "$work/panel.pal") -ge 5000 ]]
}

# The ship at the right edge and gone from the middle, in one picture (a
# bullet or a spark passing the middle can share a colour of the ship's, so
# a picture with one there is not taken as the verdict; the next is).
ship_at_right() {
  screenshot moved &&
    [[ $(count_in_region "$work/moved.png" 56x56+392+420 "$work/ship.pal") -ge 100 ]] &&
    [[ $(count_in_region "$work/moved.png" 64x56+192+420 "$work/ship.pal") -lt 20 ]]
}

# Pixels of the PAUSED mark's cyan frame in the middle of the picture.
mark_pixels() {
  convert "$1" -crop 256x80+192+200 +repage -depth 8 txt:- |
    awk 'NR > 1 && substr($3, 1, 7) == "#40E0FF" { n++ } END { print n + 0 }'
}
paused_shown() { screenshot paused && [[ $(mark_pixels "$work/paused.png") -ge 1500 ]]; }
resumed_shown() { screenshot resumed && [[ $(mark_pixels "$work/resumed.png") -lt 100 ]]; }

command -v Xvfb >/dev/null || fail "Xvfb is not installed"
palette background.png 512x256+0+0 >"$work/background.pal"
palette title01.png 320x64+0+0 >"$work/logo.pal"
palette scorepanel01.png 192x480+320+0 >"$work/panel.pal"
palette enemy01.png 64x48+0+48 >"$work/enemy.all"
distinct_from_background "$work/enemy.all" >"$work/enemy.pal"
palette myship01.png 32x48+0+48 >"$work/ship.all"
distinct_from_background "$work/ship.all" >"$work/ship.pal"
[[ -s "$work/enemy.pal" && -s "$work/ship.pal" ]] || fail "no distinctive sprite colours"

start_display 1024x768
start_window_manager

# A runtime folder of its own, so a copy of the game someone else is
# running on this machine does not refuse this one.
XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work" SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
game_pid=$!

window=""
find_window() {
  window=$(xdotool search --onlyvisible --name '^Velquor$' 2>/dev/null | head -n 1)
  [[ -n "$window" ]]
}
poll 60 find_window || fail "the window never appeared"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"

poll_slowly 60 title_shown || fail "the title never appeared"

# Right is held from before the start, so the ship heads for the right
# edge from the first frame of play, well before the convoy first attacks.
xdotool keydown Right
# A press during the slide-in only cuts it short; press again until play
# begins (presses while the title acknowledges are ignored).
started=0
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  tap z
  if poll_slowly 8 play_shown; then
    started=1
    break
  fi
done
[[ $started -eq 1 ]] || fail "no game started: the panel never appeared"
# The first picture of play.
not_clear=$(count_not_clear "$work/play.png" 192x480+448+0)
[[ $not_clear -ge $((192 * 480 * 9 / 10)) ]] || fail "the panel leaves the clear colour showing ($not_clear)"
enemies=$(count_in_region "$work/play.png" 448x200+0+70 "$work/enemy.pal")
[[ $enemies -ge 2000 ]] || fail "the formation is not on screen ($enemies pixels)"

poll_slowly 30 ship_at_right || fail "the ship did not move from the middle to the right"
xdotool keyup Right

# Paused, the picture stands still under the mark; P again goes on.
tap p
poll_slowly 10 paused_shown || fail "P did not show the PAUSED mark"
sleep 0.5
screenshot still
changed=$(compare -metric AE "$work/paused.png" "$work/still.png" null: 2>&1 || true)
[[ $changed == 0 ]] || fail "the picture changed while paused ($changed pixels)"
tap p
poll_slowly 10 resumed_shown || fail "P did not resume play"
tap p
poll_slowly 10 paused_shown || fail "P did not pause again"

tap Escape
exited() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 30 exited || fail "Escape did not end the program"
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ $status -eq 0 ]] || fail "the program exited with status $status"
echo "play.sh: title, start, move, playfield, pause and quit while paused all seen"
