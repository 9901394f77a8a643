#!/usr/bin/env bash
# The real program's command line: --help and --version answer on stdout
# with status 0 and an unknown option gives the usage on stderr and status
# 2, all without a display; under Xvfb with a window manager,
# --window-scale 2 opens a 1280x960 window with the game's icon and F1
# goes full screen and back to 1280x960; a scale too large for the desktop
# is lowered to the largest that fits with one line saying so;
# --fullscreen starts in full screen; a missing or damaged icon is only a
# warning.
set -euo pipefail
[[ -n "${COMMAND_LINE_SH_TRACE:-}" ]] && set -x

game=${1:?usage: command_line.sh path/to/velquor}
data="$(dirname "$game")"
work=$(mktemp -d)
game_pid=""
window=""
source "$(dirname "$0")/lib/xserver.bash"

trap clean_up_test EXIT

fail() { report_failure command_line.sh "$@"; }

# Help, version and a bad command line need no display and open no window.
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$@"; }
status=0
no_display "$game" --help >"$work/help.out" 2>"$work/help.log" || status=$?
[[ $status -eq 0 ]] || fail "--help ended with status $status"
grep -q '^usage: velquor' "$work/help.out" || fail "--help printed no usage on stdout"
grep -q -- '--window-scale N' "$work/help.out" || fail "--help does not list --window-scale"
grep -q 'Space, Enter' "$work/help.out" || fail "--help does not list the keys"
[[ ! -s "$work/help.log" ]] || fail "--help wrote on stderr"
status=0
no_display "$game" --version >"$work/version.out" 2>"$work/version.log" || status=$?
[[ $status -eq 0 ]] || fail "--version ended with status $status"
grep -qE '^velquor [0-9]+\.[0-9]+\.[0-9]+$' "$work/version.out" ||
  fail "--version printed '$(cat "$work/version.out")'"
status=0
no_display "$game" --no-such-option >"$work/unknown.out" 2>"$work/unknown.log" || status=$?
[[ $status -eq 2 ]] || fail "an unknown option ended with status $status"
grep -q "^velquor: unknown argument '--no-such-option'" "$work/unknown.log" ||
  fail "an unknown option was not named"
grep -q '^usage: velquor' "$work/unknown.log" || fail "an unknown option gave no usage on stderr"
[[ ! -s "$work/unknown.out" ]] || fail "an unknown option wrote on stdout"

start_display 1920x1080
start_window_manager
export XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work" SDL_AUDIODRIVER=dummy

client_size() { client_size_of "$window"; }
size_is() { [[ $(client_size) == "$1" ]]; }
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
# The game's window, once it is there and stays the same.
find_window() {
  local now
  now=$(xdotool search --pid "$game_pid" --name '^Velquor$' 2>/dev/null | tail -n 1)
  [[ -n "$now" && "$now" == "$window" ]] && return 0
  window=${now:-$window}
  return 1
}
is_active() {
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]
}
press() {
  poll 10 is_active || game_ended || fail "the game's window could not be brought to the front"
  xdotool keydown --window "$window" "$1" 2>/dev/null || true
  sleep 0.1
  # Escape may already have closed the window by now; the key is then
  # released all the same, or the X server would go on repeating it into
  # the next copy's window.
  xdotool keyup --window "$window" "$1" 2>/dev/null || xdotool keyup "$1"
}
# The game's icon is 128 pixels square (openbox puts an icon of its own on
# a window that has none).
has_icon() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (128 x 128)'; }

# Starts `program` with the given options, logging to $work/$log.log, and
# waits for its window.
start_game() {
  local program=$1 log=$2
  shift 2
  window=""
  "$program" "$@" >"$work/$log.log" 2>&1 &
  game_pid=$!
  poll 60 find_window || fail "$log: the window never appeared"
}

# Escape must end the copy with status 0. A key pressed while the window
# manager is still handing the new window the focus can be lost, so the
# press is repeated until the program has ended.
escape_ended() {
  press Escape
  sleep 0.5
  game_ended
}
quit_game() {
  local log=$1 status=0
  poll 10 escape_ended || fail "$log: Escape did not end the program"
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "$log: the program ended with status $status"
}

start_game "$game" scale2 --window-scale 2
poll 30 size_is 1280x960 || fail "--window-scale 2: the client area is $(client_size), not 1280x960"
poll 10 has_icon || fail "--window-scale 2: the window has no icon"
press F1
poll 30 size_is 1920x1080 || fail "--window-scale 2: F1 did not fill the screen ($(client_size))"
press F1
poll 30 size_is 1280x960 || fail "--window-scale 2: the second F1 left the window at $(client_size)"
quit_game scale2
[[ ! -s "$work/scale2.log" ]] || fail "--window-scale 2 said something: $(cat "$work/scale2.log")"

# 1920 / 640 = 3 but 1080 / 480 = 2: two is the largest that fits.
start_game "$game" scale5 --window-scale 5
poll 30 size_is 1280x960 || fail "--window-scale 5: the client area is $(client_size), not 1280x960"
quit_game scale5
[[ $(grep -c 'window scale 5 .* does not fit the desktop .*: using scale 2$' "$work/scale5.log") -eq 1 &&
  $(wc -l <"$work/scale5.log") -eq 1 ]] || fail "--window-scale 5 did not say once that it uses 2"

start_game "$game" fullscreen --fullscreen
poll 30 size_is 1920x1080 || fail "--fullscreen: the client area is $(client_size)"
press F1
poll 30 size_is 640x480 || fail "--fullscreen: F1 left the window at $(client_size), not 640x480"
quit_game fullscreen

# A copy of the program beside its data, with the icon taken away or
# damaged: the game runs without one and says so once.
for damage in missing damaged; do
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp "$game" "$work/game/velquor"
  cp -r "$data/texture" "$data/sound" "$work/game/"
  if [[ $damage == missing ]]; then
    rm "$work/game/texture/icon.png"
  else
    echo "not a picture" >"$work/game/texture/icon.png"
  fi
  start_game "$work/game/velquor" "icon-$damage"
  poll 30 size_is 640x480 || fail "icon $damage: the client area is $(client_size)"
  ! has_icon || fail "icon $damage: the window has an icon anyway"
  quit_game "icon-$damage"
  [[ $(grep -c '^Velquor: window icon icon.png cannot be used: ' "$work/icon-$damage.log") -eq 1 ]] ||
    fail "icon $damage: no single warning about it"
done
echo "command_line.sh: help, version, usage errors, window scale, full screen and icon seen"
