#!/usr/bin/env bash
# Edges of starting and ending the real program under Xvfb: DISPLAY naming
# a display that does not answer gives an error naming it; a second copy is
# refused whether or not either copy has XDG_RUNTIME_DIR; SIGHUP, SIGQUIT
# and SIGTERM each end a running copy with status 0, leaving the lock free
# for the next copy; a copy started with SIGHUP ignored keeps it ignored.
set -euo pipefail
[[ -n "${EDGES_SH_TRACE:-}" ]] && set -x

game=${1:?usage: edges.sh path/to/velquor}
work=$(mktemp -d)
chmod 700 "$work"
game_pid=""
source "$(dirname "$0")/lib/xserver.bash"

trap clean_up_test EXIT

fail() { report_failure edges.sh "$@"; }

command -v Xvfb >/dev/null || fail "Xvfb is not installed"
# The lock of these copies only: the copies below still differ in
# XDG_RUNTIME_DIR, which must not matter.
export VELQUOR_LOCK_DIR="$work/lock"
mkdir -m 700 "$VELQUOR_LOCK_DIR"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# A display number no server listens on: the socket folder has no entry.
unreachable=":$((200 + RANDOM % 500))"
while [[ -e "/tmp/.X11-unix/X${unreachable#:}" ]]; do unreachable=":$((200 + RANDOM % 500))"; done
status=0
DISPLAY="$unreachable" timeout 30 "$game" >"$work/unreachable.log" 2>&1 || status=$?
[[ $status -ne 0 && $status -ne 124 ]] || fail "with an unreachable display the status was $status"
grep -q "^Velquor: cannot open display $unreachable\$" "$work/unreachable.log" ||
  fail "the error does not name the display $unreachable"

start_display 640x480

game_window_up() { xdotool search --pid "$game_pid" --name '^Velquor$' >/dev/null 2>&1; }
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Starts a copy with the environment given as arguments and waits for its
# window.
start_copy() {
  local log=$1
  shift
  # A shell starts background commands with SIGQUIT ignored, and the game
  # keeps a signal ignored that it was started with; a player's terminal
  # leaves it at its default, as here.
  env --default-signal=HUP,QUIT "$@" "$game" >"$work/$log.log" 2>&1 &
  game_pid=$!
  poll 60 game_window_up || fail "the window of $log never appeared"
}

# A second copy with the other XDG_RUNTIME_DIR, which must be refused.
refused_copy() {
  local log=$1 status=0
  shift
  env "$@" timeout 30 "$game" >"$work/$log.log" 2>&1 || status=$?
  [[ $status -ne 0 && $status -ne 124 ]] || fail "$log ended with status $status"
  grep -q 'already running' "$work/$log.log" || fail "$log gave no reason"
  kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when $log started"
}

# Sends $1 to the running copy; it must end, within 10 s, with status 0.
end_with() {
  local signal=$1 status=0
  kill -s "$signal" "$game_pid"
  poll 10 game_ended || fail "SIG$signal did not end the game within 10 s"
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "SIG$signal ended the game with status $status"
}

mkdir -m 700 "$work/runtime"
start_copy with-runtime XDG_RUNTIME_DIR="$work/runtime"
refused_copy second-without-runtime -u XDG_RUNTIME_DIR
end_with HUP

start_copy without-runtime -u XDG_RUNTIME_DIR
refused_copy second-with-runtime XDG_RUNTIME_DIR="$work/runtime"
end_with QUIT

# The kernel's record of the copy's signal actions: bit N-1 of the mask
# stands for signal N.
signal_mask_has() {
  local field=$1 number=$2 mask
  mask=$(awk -v field="$field:" '$1 == field { print $2 }' "/proc/$game_pid/status")
  (((0x$mask >> (number - 1)) & 1))
}

# Each copy above ended and freed the lock, or this one would be refused.
start_copy after-signals XDG_RUNTIME_DIR="$work/runtime"
signal_mask_has SigCgt 1 || fail "SIGHUP is not caught"
signal_mask_has SigCgt 3 || fail "SIGQUIT is not caught"
end_with TERM

# Started as nohup starts it, the copy keeps SIGHUP ignored.
start_copy ignoring-hangup --ignore-signal=HUP
signal_mask_has SigIgn 1 || fail "a copy started with SIGHUP ignored catches it"
end_with TERM
[[ -z "$(find "$work" -name 'core*' -print -quit)" ]] || fail "a core file was left behind"
echo "edges.sh: unreachable display named, one copy either way, HUP, QUIT and TERM end with 0"
