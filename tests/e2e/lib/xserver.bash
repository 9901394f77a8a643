# Shared by the end-to-end scripts and by the tools that run the game on a
# display of their own (tools/bench_*.sh, tools/screenshots.sh): an X
# server and a window manager of the script's own, polling, ending the
# script's processes and reporting a failure. The sourcing script defines
# `work` (its temporary folder) and `fail` (prints and exits; most test
# scripts pass it on to report_failure).

xvfb_pid=""
wm_pid=""

# Polls a command every 0.1 s for up to $1 seconds.
poll() {
  local tries=$(($1 * 10)) i
  shift
  for ((i = 0; i < tries; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Polls every 0.5 s for up to $1 seconds, for checks that take a screenshot
# each time (faster polling would load the machine it measures).
poll_slowly() {
  local tries=$(($1 * 2)) i
  shift
  for ((i = 0; i < tries; i++)); do
    if "$@"; then return 0; fi
    sleep 0.5
  done
  return 1
}

# Ends one of the test's processes: politely first, then for certain (a
# program stuck in a message box ignores SIGTERM).
stop_process() {
  local pid=$1
  [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Starts Xvfb with a screen of $1 (e.g. 1280x1024), its output in the log
# $2 of $work (default xvfb.log), and any further arguments as options of
# Xvfb's own. Xvfb picks a free display itself and reports its number when
# it is ready, so parallel runs never race for the same display. Exports
# DISPLAY; xvfb_pid is the server's (a script that starts two keeps the
# first one's itself).
start_display() {
  local screen=$1 log=${2:-xvfb.log} fd number=""
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${screen}x24" -nolisten tcp "${@:3}" >"$work/$log" 2>&1 &
  xvfb_pid=$!
  read -r -t 30 number <&"$fd" || fail "Xvfb did not start"
  exec {fd}>&-
  export DISPLAY=":$number"
  poll 30 xdpyinfo >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"
}

# True once a window manager has announced itself on the display.
window_manager_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts openbox (full screen needs a window manager) and waits until it
# has announced itself: a window mapped before that may never be managed.
# On a loaded machine openbox was once seen not to come up at all, so it is
# given a few tries.
start_window_manager() {
  for _ in 1 2 3; do
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    poll 20 window_manager_ready && return 0
    stop_process "$wm_pid"
  done
  fail "openbox did not start"
}

# Ends the window manager and the X server.
stop_display() {
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
  wm_pid=""
  xvfb_pid=""
}

# Client area of window $1 as WIDTHxHEIGHT.
client_size_of() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# The usual exit trap: the game ($game_pid), the display and the work
# folder go.
clean_up_test() {
  stop_process "$game_pid"
  stop_display
  rm -rf "$work"
}

# Prints "<script>: <why>" and the end of every log in $work, then exits 1.
report_failure() {
  echo "$1: ${*:2}" >&2
  local log
  for log in "$work"/*.log; do
    [[ -s "$log" ]] || continue
    echo "--- $(basename "$log"):" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}
