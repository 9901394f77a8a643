#!/usr/bin/env bash
# Records a session of the real program under Xvfb (keys held as a player
# holds them, then Escape), verifies the recording headless, and shows it
# again in a window, which closes by itself when the recording runs out.
set -euo pipefail

game=${1:?usage: replay.sh path/to/velquor}
work=$(mktemp -d)
game_pid=""
source "$(dirname "$0")/lib/xserver.bash"

trap clean_up_test EXIT

fail() { report_failure replay.sh "$@"; }

# Holds a key for a little over two frames at the least, so polling sees it.
tap() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

window=""
find_window() {
  window=$(xdotool search --onlyvisible --name '^Velquor$' 2>/dev/null | head -n 1)
  [[ -n "$window" ]]
}
exited() { ! kill -0 "$game_pid" 2>/dev/null; }

# Starts the game with the given arguments and waits for its window.
start_game() {
  XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work" SDL_AUDIODRIVER=dummy "$game" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  poll 60 find_window || fail "the window never appeared ($*)"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
}

# Waits up to $1 seconds for the game to end; its exit status in $status.
wait_for_exit() {
  poll "$1" exited || fail "the program did not end"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

command -v Xvfb >/dev/null || fail "Xvfb is not installed"
start_display 1024x768
start_window_manager

recording="$work/session.vqr"
start_game --record "$recording"
sleep 2
for _ in 1 2 3 4 5; do tap z; sleep 0.3; done
xdotool keydown Left
sleep 1
xdotool keyup Left
for _ in 1 2 3 4 5 6; do tap z; sleep 0.2; done
tap Escape
wait_for_exit 30
[[ $status -eq 0 ]] || fail "recording: the program exited with status $status"
[[ -s "$recording" ]] || fail "no replay was written"
[[ ! -e "$recording.part" ]] || fail "the temporary file was left behind"

"$game" --verify-replay "$recording" >"$work/verify.log" 2>&1 ||
  { cat "$work/verify.log" >&2; fail "the recorded session does not verify"; }
frames=$(sed -n 's/.*: all \([0-9]*\) frames match$/\1/p' "$work/verify.log")
[[ -n "$frames" && $frames -gt 120 ]] || fail "too few frames recorded: $(cat "$work/verify.log")"

# Shown in a window at 60 frames a second: live keys other than Escape and
# F1 change nothing, and the program ends when the frames run out.
start_game --replay "$recording"
xdotool keydown Right
sleep 1
xdotool keyup Right
wait_for_exit $((frames / 60 + 60))
[[ $status -eq 0 ]] || fail "showing: the program exited with status $status"
if grep -q "recorded" "$work/game.log"; then fail "the shown replay went its own way"; fi
echo "replay.sh: $frames frames recorded, verified and shown"
