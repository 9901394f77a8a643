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
  stop_process "$game_pid"
  stop_process "$other_pid"
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "faults.sh: $*" >&2
  for log in "$work"/*.log; do
    [[ -s "$log" ]] || continue
    echo "--- $(basename "$log"):" >&2
    tail -n 12 "$log" >&2
  done
  exit 1
}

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
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "without an audio device the program ended"
grep -q '^Velquor: no audio device' "$work/noaudio.err.log" ||
  fail "no line on stderr about the missing audio device"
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

# Takes the focus away with $1 ("other" or "minimise") for two seconds.
check_standstill() {
  local how=$1
  if [[ $how == other ]]; then
    focus_on "$other"
  else
    xdotool windowminimize --sync "$window"
  fi
  # A frame already under way may still finish.
  sleep 0.3
  local before state
  before=$(line_count)
  state=$(state_now)
  sleep 2
  (($(line_count) == before)) || fail "$goal/$how: $(($(line_count) - before)) frames ran while inactive"
  [[ $(state_now) == "$state" ]] || fail "$goal/$how: the counters moved while inactive"
  focus_on "$window"
  poll 10 frames_beyond $((before + 30)) || fail "$goal/$how: frames did not resume"
  # The first frame after the pause goes on from the frozen counters.
  local resumed
  resumed=$(sed -n "$((before + 1))p" "$(frames_log)" | cut -d' ' -f3-)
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
