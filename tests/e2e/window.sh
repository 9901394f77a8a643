#!/usr/bin/env bash
# The real program's window under Xvfb with a window manager: it opens at
# 640x480 with the title "Velquor", F1 goes full screen and back, a second
# copy is refused while it runs (with a message on stderr and an error box
# that it waits on until the box is closed), Escape ends it with status 0,
# and without a display it fails with a message instead of hanging.
set -euo pipefail
[[ -n "${WINDOW_SH_TRACE:-}" ]] && set -x

game=${1:?usage: window.sh path/to/velquor}
work=$(mktemp -d)
game_pid=""
second_pid=""
source "$(dirname "$0")/lib/xserver.bash"

cleanup() {
  stop_process "$second_pid"
  clean_up_test
}
trap cleanup EXIT

fail() {
  echo "window.sh: $*" >&2
  for log in game second nodisplay barex; do
    if [[ -s "$work/$log.log" ]]; then
      echo "--- $log.log:" >&2
      tail -n 20 "$work/$log.log" >&2
    fi
  done
  exit 1
}

client_size() { client_size_of "$window"; }
size_is() { [[ $(client_size) == "$1" ]]; }

# Held for a few frames: a tap in one millisecond may fall between frames.
press() {
  xdotool keydown --window "$window" "$1"
  sleep 0.1
  # Escape may already have closed the window by now.
  xdotool keyup --window "$window" "$1" 2>/dev/null || true
}

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

command -v Xvfb >/dev/null || fail "Xvfb is not installed"

# Without any display the program says why and ends, never waiting on a box.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work" \
  SDL_AUDIODRIVER=dummy timeout 30 "$game" >"$work/nodisplay.log" 2>&1 || status=$?
[[ $status -ne 0 && $status -ne 124 ]] || fail "without a display the status was $status"
grep -q '^Velquor: ' "$work/nodisplay.log" || fail "no error line without a display"

start_display 1280x1024

# On a bare X server no error box could be answered: a copy refused for the
# lock (held here by a sleeping process, as a running copy holds it) says
# why and ends at once, with no box to wait on.
(
  exec 9>"$work/Velquor.lock"
  flock 9
  exec sleep 120
) &
holder_pid=$!
lock_held() { ! flock -n "$work/Velquor.lock" true; }
poll 10 lock_held || fail "the lock could not be taken for the bare-server case"
status=0
XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work" SDL_AUDIODRIVER=dummy timeout 30 "$game" >"$work/barex.log" 2>&1 ||
  status=$?
stop_process "$holder_pid"
[[ $status -ne 0 && $status -ne 124 ]] || fail "refused on a bare X server, the status was $status"
grep -q '^Velquor: .*already running' "$work/barex.log" ||
  fail "refused on a bare X server, no reason was given"

start_window_manager

# A runtime folder of its own, so that a copy running elsewhere on this
# machine does not refuse this one.
export XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work"
SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 60 xdotool search --sync --name '^Velquor$' 2>/dev/null | head -n 1) || true
[[ -n "$window" ]] || fail "the window never appeared"
# Looked up again until it stays the same, in case the first one found was
# replaced while the program started.
find_window() {
  local now
  now=$(xdotool search --name '^Velquor$' 2>/dev/null | tail -n 1)
  [[ -n "$now" && "$now" == "$window" ]] && return 0
  window=${now:-$window}
  return 1
}
poll 30 find_window || fail "the window keeps changing"
poll 30 size_is 640x480 || fail "the client area is $(client_size), not 640x480"

# A second copy is refused and leaves the first one running. With a window
# manager present it also shows an error box, and ends only once a person
# has closed it.
SDL_AUDIODRIVER=dummy "$game" >"$work/second.log" 2>&1 &
second_pid=$!
box=""
# The box has a title but no class, which xdotool's search passes over.
find_box() {
  box=$(xwininfo -root -tree | awk -v game="$(printf '0x%x' "$window")" \
    '$2 == "\"Velquor\":" && $1 != game { print $1; exit }') || true
  [[ -n "$box" ]]
}
poll 30 find_box || fail "the second copy showed no error box"
grep -q '^Velquor: .*already running' "$work/second.log" || fail "the second copy gave no reason"
sleep 1
kill -0 "$second_pid" 2>/dev/null || fail "the second copy ended before its box was closed"
second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
close_box() {
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
  sleep 0.5
  second_ended
}
poll 30 close_box || fail "closing the error box did not end the second copy"
status=0
wait "$second_pid" || status=$?
second_pid=""
[[ $status -ne 0 ]] || fail "the refused second copy ended with status 0"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when the second started"

press F1
poll 30 size_is 1280x1024 || fail "F1 did not fill the screen (client area $(client_size))"
press F1
poll 30 size_is 640x480 || fail "the second F1 left the client area at $(client_size)"

press Escape
poll 10 game_ended || fail "Escape did not end the program within 10 s"
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "window.sh: window, full screen and back, single copy, quit all seen"
