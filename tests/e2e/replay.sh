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
  poll 60 find_window || fail "the window never appeared ($*): $(cat "$work/game.log")"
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

# The recording is a link to an older one of the longest name a folder
# entry may have, private to its owner; beside it lies a link that an
# older writer's temporary name would have followed.
recording="$work/session.vqr"
longest=$(printf 'r%.0s' {1..254})
cp "$(dirname "$0")/../replays/short.vqr" "$work/$longest"
chmod 0600 "$work/$longest"
ln -s "$longest" "$recording"
echo "not to be touched" >"$work/victim"
ln -s victim "$recording.part"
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
if ls -A "$work" | grep -q '^\.r*\.'; then fail "a temporary file was left behind"; fi
[[ -L "$recording" ]] || fail "the link to the recording was replaced by a file"
[[ $(stat -c %a "$work/$longest") == 600 ]] || fail "the recording lost its mode"
[[ $(cat "$work/victim") == "not to be touched" ]] || fail "the writer followed an old temporary's link"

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

# Verifies $1 as a whole replay; its frame count in $verified.
verifies() {
  "$game" --verify-replay "$1" >"$work/verify.log" 2>&1 || return 1
  verified=$(sed -n 's/.*: all \([0-9]*\) frames match$/\1/p' "$work/verify.log")
}

# Killed at any moment, from before the window to play, --record leaves
# the recording that was there or a whole new one. The moments are drawn
# from a fixed seed.
golden="$(dirname "$0")/../replays/short.vqr"
golden_frames=3525
RANDOM=20
for try in 1 2 3 4 5 6; do
  cp "$golden" "$work/killed.vqr"
  XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work" SDL_AUDIODRIVER=dummy \
    "$game" --record "$work/killed.vqr" >"$work/game.log" 2>&1 &
  game_pid=$!
  sleep "$((RANDOM % 20 / 10)).$((RANDOM % 10))"
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  verifies "$work/killed.vqr" || { cat "$work/verify.log" >&2; fail "try $try: killed, the recording no longer verifies"; }
  if cmp -s "$golden" "$work/killed.vqr"; then continue; fi
  [[ $verified -lt $golden_frames ]] || fail "try $try: neither the old nor a new recording"
done

# The window killed as xkill does: the X connection breaks in play. The
# session is written, one line says why, and the exit status is 1.
lost_display_ends_well() {
  local why=$1
  wait_for_exit 30
  [[ $status -eq 1 ]] || fail "$why: the program exited with status $status"
  [[ "$(cat "$work/game.log")" == "Velquor: the display was lost" ]] ||
    fail "$why: not the one line expected: $(cat "$work/game.log")"
  verifies "$work/lost.vqr" || { cat "$work/verify.log" >&2; fail "$why: the session was not written"; }
  [[ $verified -gt 60 ]] || fail "$why: only $verified frames were written"
}
start_game --record "$work/lost.vqr"
sleep 2
xdotool windowkill "$window"
lost_display_ends_well "window killed"

# The X server itself gone, last, as nothing here needs it after that.
start_game --record "$work/lost.vqr"
sleep 2
{
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" || true
} 2>/dev/null
lost_display_ends_well "X server gone"

echo "replay.sh: $frames frames recorded, verified and shown; kills and lost displays kept the recording"
