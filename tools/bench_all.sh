#!/usr/bin/env bash
# Reruns every measurement of docs/performance.md: the heaviest frame (game
# work, and drawing on each renderer that can be made here, batched and
# quad by quad), pacing in real play, in the synthetic loop and alone,
# start-up time, the whole program's figures for two configurations side
# by side (tools/bench_figures.sh), the bullet list benchmarks, and the
# million-frame soak with its memory figures. Xvfb gives the real X renderers a private display.
# Usage: tools/bench_all.sh [build folder]   (default: build-bench, made
# and built here in Release with warnings as errors if it does not exist)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
if [[ ! -x "$build/bin/heavy_frame_run" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELQUOR_WERROR=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
bin="$build/bin"

work=$(mktemp -d)
source "$root/tests/e2e/lib/xserver.bash"
fail() {
  echo "bench_all.sh: $*" >&2
  exit 1
}
cleanup() {
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
start_display 1280x1024
x_display=$DISPLAY
export SDL_AUDIODRIVER=dummy

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"

echo "== heaviest frame, headless (offscreen video driver), the CPU path"
env -u DISPLAY "$bin/heavy_frame_run" cpu 300
if [[ -x "$bin/pixman_compare_run" ]]; then
  echo "== heaviest frame on the CPU: the layer's compositor against pixman"
  env -u DISPLAY "$bin/pixman_compare_run" 300
fi
echo "== heaviest frame under Xvfb"
for renderer in opengl opengles2 cpu; do
  DISPLAY=$x_display "$bin/heavy_frame_run" "$renderer" 300 ||
    echo "$renderer: cannot be created here"
done
echo "== the same, with SDL's own command batching off"
DISPLAY=$x_display SDL_RENDER_BATCHING=0 "$bin/heavy_frame_run" opengl 300

echo "== pacing in real play under Xvfb (600 frames), the layer's choice, then the GPU path"
DISPLAY=$x_display "$bin/play_pacing_run" 600
DISPLAY=$x_display "$bin/play_pacing_run" 600 gpu
if [[ -x "$bin/pacing_run" ]]; then
  echo "== pacing of the synthetic loop under Xvfb"
  DISPLAY=$x_display "$bin/pacing_run"
fi

echo "== the pacing alone: 1200 frames of 2 ms busy work, headless"
env -u DISPLAY "$bin/sync_frame_run" 1200 2

echo "== start-up under Xvfb"
DISPLAY=$x_display "$bin/startup_run" 10

# The whole program, two configurations side by side (each on an X server
# of its own): start-up, processor, memory and frame rate in play.
# VELQUOR_FIGURE_CONFIGS overrides the two, separated by a comma.
IFS=, read -r config_a config_b <<<"${VELQUOR_FIGURE_CONFIGS:-SDL_RENDER_DRIVER=opengl,SDL_RENDER_DRIVER=software}"
"$root/tools/bench_figures.sh" "$build" "$config_a" "$config_b" 3 10

echo "== bullet list and object benchmarks"
for bench in bullets_bench objects_bench; do
  if [[ -x "$bin/$bench" ]]; then
    env -u DISPLAY SDL_VIDEODRIVER=offscreen "$bin/$bench" --benchmark_min_time=0.2
  fi
done

echo "== soak: 1000000 frames"
# Without its device the soak says so for each texture; those lines are
# expected and left out.
env -u DISPLAY "$bin/velquor_soak" 1000000 1 2> >(grep -v '^Velquor: texture' >&2)

echo "== soak at the bullet cap: 1000000 frames"
env -u DISPLAY "$bin/velquor_soak" 1000000 1 cap 2> >(grep -v '^Velquor: texture' >&2)
