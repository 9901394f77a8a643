#!/usr/bin/env bash
# Faults a player meets with the real program under Xvfb and openbox: no
# audio device (it runs silently and says so), F1 pressed many times in
# quick succession (it ends in the mode the count says and keeps running),
# and the window losing focus or being minimised on the title, in play and
# in the game-over pause (no frame runs until it is active again, and the
# counters resume where they stood). The focus part reads the frame lines
# of velquor_focus_probe, built beside the program.
set -euo pipefail
[[ -n "${FAULTS_SH_TRACE:-}" ]] && set -x

game=${1:?usage: faults.sh path/to/velquor}
probe="$(dirname "$game")/velquor_focus_probe"
work=$(mktemp -d)
chmod 700 "$work"
game_pid=""
other_pid=""
source "$(dirname "$0")/lib/xserver.bash"

cleanup() {
  stop_process "$other_pid"
  clean_up_test
}
trap cleanup EXIT

fail() { report_failure faults.sh "$@"; }

# Starts a program whose window is titled $2 and waits until that window
# is mapped; sets game_pid and window.
start_windowed() {
  local log=$1 title=$2
  shift 2
  "$@" >"$work/$log.log" 2>"$work/$log.err.log" &
  game_pid=$!
  window=""
  # Matched by process as well as by title: a window of the copy before
  # may still be going away, and a search that meets it fails.
  find_own_window() {
    window=$(xdotool search --pid "$game_pid" --onlyvisible --name "^$title\$" 2>/dev/null |
      head -n 1) || true
    [[ -n "$window" ]]
  }
  poll 60 find_own_window || fail "the window of $log never appeared"
}

client_size() { client_size_of "$window"; }
size_is() { [[ $(client_size) == "$1" ]]; }
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Held for a few frames: a tap in one millisecond may fall between frames.
press() {
  xdotool keydown --window "$window" "$1"
  sleep 0.1
  xdotool keyup --window "$window" "$1" 2>/dev/null || true
}

quit_with_escape() {
  focus_on "$window"
  press Escape
  poll 10 game_ended || fail "Escape did not end $1 within 10 s"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "$1 ended with status $status"
}

# A display and window manager of their own for each part: under Xvfb a
# program started after another OpenGL program on the same server was seen
# to hang in its buffer swap after switching the screen mode, which is the
# server's matter, not the part's.
fresh_display() {
  stop_process "$other_pid"
  other_pid=""
  stop_display
  start_display 1280x1024
  start_window_manager
}

# Gives the window the focus through the window manager, and directly.
focus_on() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool windowfocus --sync "$1" 2>/dev/null || true
}

command -v Xvfb >/dev/null || fail "Xvfb is not installed"
# A runtime folder of its own, so the single-instance guard sees no other copy.
export XDG_RUNTIME_DIR="$work" VELQUOR_LOCK_DIR="$work"
fresh_display

# --- No audio device: a driver that does not exist.
start_windowed noaudio Velquor env SDL_AUDIODRIVER=no-such-audio-driver "$game"
said_no_audio() { grep -q '^Velquor: no audio device' "$work/noaudio.err.log"; }
poll 30 said_no_audio || fail "no line on stderr about the missing audio device"
kill -0 "$game_pid" 2>/dev/null || fail "without an audio device the program ended"
quit_with_escape "the program without audio"

# --- F1 many times in quick succession: 25 presses end in full screen,
# then one more brings the window back; the program keeps running.
fresh_display
start_windowed f1 Velquor env SDL_AUDIODRIVER=dummy "$game"
poll 30 size_is 640x480 || fail "the window opened at $(client_size)"
for ((n = 0; n < 25; n++)); do
  xdotool keydown --window "$window" F1
  sleep 0.03
  xdotool keyup --window "$window" F1
  sleep 0.03
done
poll 30 size_is 1280x1024 || fail "after 25 presses of F1 the client area is $(client_size)"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended during the presses of F1"
press F1
poll 30 size_is 640x480 || fail "after 26 presses of F1 the client area is $(client_size)"
quit_with_escape "the program after the presses of F1"

# --- Focus: with another window in front, or minimised, no frame runs.
if [[ ! -x "$probe" ]]; then
  echo "faults.sh: $probe is not built; the focus part is left out"
  echo "faults.sh: no audio device and F1 pressed quickly both seen"
  exit 0
fi
# Another program's window, to take the focus.
open_other_window() {
  xmessage -name other -title other "another window" >"$work/other.log" 2>&1 &
  other_pid=$!
  find_other() {
    other=$(xdotool search --name '^other$' 2>/dev/null | head -n 1) || true
    [[ -n "$other" ]]
  }
  poll 30 find_other || fail "the other window never appeared"
  # A window made while openbox was still starting may be left unmapped.
  xdotool windowmap --sync "$other" 2>/dev/null || true
}

frames_log() { printf '%s' "$work/focus-$goal.log"; }
line_count() { wc -l <"$(frames_log)"; }
# The last complete line, without its frame number.
state_now() { tail -n 1 "$(frames_log)" | cut -d' ' -f3-; }
reached() { grep -q " scene $1 " "$(frames_log)"; }
frames_beyond() { (($(line_count) > $1)); }

# The X server's side of losing the focus: another window has it, or
# ours is minimised (iconic for the window manager, no longer viewable).
focus_elsewhere() { [[ $(xdotool getwindowfocus 2>/dev/null) != "$window" ]]; }
minimised() {
  xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'Iconic' ||
    ! xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'
}

# True once the probe has written no line across $1 observations in a row,
# one per call; poll calls it every 0.1 s. Keeps its streak in globals.
quiet_count=-1
quiet_streak=0
quiet_for() {
  local now
  now=$(line_count)
  if ((now == quiet_count)); then
    quiet_streak=$((quiet_streak + 1))
  else
    quiet_count=$now
    quiet_streak=0
  fi
  ((quiet_streak >= $1))
}

# True when frame line state $2 is one frame on from $1: the same scene,
# and each counter moved by one at most (a timer standing at 0 may be
# reloaded). A counter started afresh after the pause fails this. When the
# scene itself changed in that frame the counters are not compared.
one_step_on() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    if (x[2] != y[2]) exit 0
    for (i = 4; i <= 8; i += 2) {
      d = y[i] - x[i]
      if ((d > 1 || d < -1) && x[i] != 0) exit 1
    }
  }'
}

# Takes the focus away with $1 ("other" or "minimise") and checks that the
# probe stops and stays stopped, then gives the focus back and checks that
# it goes on from the counters it stopped at.
#
# No fixed wait decides a verdict here. The steps:
# 1. poll until the X server shows the change (focus on the other window,
#    or ours iconic), so the probe's window has been told;
# 2. poll until the frame lines stop: ten observations in a row without a
#    new line. Frames already under way when the event arrived, and those
#    before the probe's pump reads it, may still finish; on a loaded
#    machine that took longer than any fixed wait we tried. A pump that
#    keeps running frames while inactive never goes quiet and fails at
#    the deadline;
# 3. the one fixed span, whose verdict is that nothing happens in it: the
#    count and the counters are read twenty times over two seconds and
#    must not move, which catches a pump that wakes now and then for a
#    frame (a quiet second in step 2 alone would not).
check_standstill() {
  local how=$1
  if [[ $how == other ]]; then
    focus_on "$other"
    poll 30 focus_elsewhere || fail "$goal/$how: the other window never took the focus"
  else
    xdotool windowminimize --sync "$window" 2>/dev/null || true
    poll 30 minimised || fail "$goal/$how: the window was never minimised"
  fi
  quiet_count=-1
  quiet_streak=0
  poll 30 quiet_for 10 || fail "$goal/$how: frames kept running for 30 s while inactive"
  local before state
  before=$(line_count)
  state=$(state_now)
  for _ in $(seq 20); do
    sleep 0.1
    (($(line_count) == before)) || fail "$goal/$how: $(($(line_count) - before)) frames ran while inactive"
    [[ $(state_now) == "$state" ]] || fail "$goal/$how: the counters moved while inactive"
  done
  focus_on "$window"
  poll 30 frames_beyond $((before + 30)) || fail "$goal/$how: frames did not resume"
  local resumed
  resumed=$(sed -n "$((before + 1))p" "$(frames_log)" | cut -d' ' -f3-)
  one_step_on "$state" "$resumed" ||
    fail "$goal/$how: froze at [$state] but resumed with [$resumed]"
  echo "faults.sh: $goal/$how: froze at [$state], resumed with [$resumed]"
}

for goal in title play gameover; do
  case $goal in
    title) scene=1 ;;
    play) scene=3 ;;
    gameover) scene=4 ;;
  esac
  fresh_display
  open_other_window
  start_windowed "focus-$goal" Velquor env SDL_AUDIODRIVER=dummy "$probe" "$goal"
  focus_on "$window"
  poll 60 reached "$scene" || fail "$goal: the probe never reached scene $scene"
  check_standstill other
  if [[ $goal != gameover ]]; then check_standstill minimise; fi
  quit_with_escape "the probe ($goal)"
done
echo "faults.sh: no audio device, F1 pressed quickly and focus loss in every scene all seen"
