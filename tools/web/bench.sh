#!/usr/bin/env bash
# The web page's figures over several runs of the browser test: download
# size, time from navigation to the first frame, the renderer process's CPU
# in play, and the frame intervals, as min / median / max. Then, as many
# rounds side by side with the desktop program's CPU path in the same
# seconds (tools/web/bench_play.mjs): the page's renderer and GPU processes
# against the desktop game and its X server, and their ratio; and in the
# same rounds the browser's floor (tools/web/bench/floor.html): the same
# picture size changing every frame with no game behind it, and the page
# with its canvas alone.
#   tools/web/bench.sh [runs] [desktop build folder]
# (default 5 runs and build/release, a Release build of the desktop
# program; after tools/web/test.sh). VELQUOR_BENCH_CORES=2-5 pins the
# browser and the desktop game to the same cores (taskset -c).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
desktop=$(realpath "${2:-$root/build/release}")/bin/velquor
out=$root/build/web-bench
mkdir -p "$out"
[[ -x $desktop ]] || { echo "bench.sh: no desktop program at $desktop" >&2; exit 1; }
pin=()
[[ -n ${VELQUOR_BENCH_CORES:-} ]] && pin=(taskset -c "$VELQUOR_BENCH_CORES")
for run in $(seq "$runs"); do
  node "$root/tools/web/browser_test.mjs" "$root/build/web" "$out/run-$run" >"$out/run-$run.log" 2>&1 ||
    { tail -n 30 "$out/run-$run.log"; exit 1; }
done
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"${pin[@]}" node "$root/tools/web/bench_play.mjs" "$root/build/web" "$desktop" "$runs" 10 game floor:put floor:idle \
  >"$out/side-by-side.jsonl"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
node - "$out" "$runs" "$load_before" "$load_after" <<'SUMMARY'
const fs = require('fs');
const [folder, runs, loadBefore, loadAfter] = process.argv.slice(2);
const results = [];
for (let run = 1; run <= Number(runs); ++run) {
  results.push(JSON.parse(fs.readFileSync(`${folder}/run-${run}/results.json`, 'utf8')));
}
const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${sorted[0].toFixed(2)} / ${median.toFixed(2)} / ${sorted[sorted.length - 1].toFixed(2)}`;
};
const figures = {
  'first frame after navigation (ms)': (r) => r.first_frame_ms,
  'renderer CPU in play (% of a core)': (r) => r.renderer_cpu_percent,
  'game frames in 10 s': (r) => r.frames,
  'frame interval median (ms)': (r) => r.frame_interval_ms.median,
  'frame interval p99 (ms)': (r) => r.frame_interval_ms.p99,
  'frame interval max (ms)': (r) => r.frame_interval_ms.max,
};
console.log(`download: ${results[0].download_bytes} bytes, ${results[0].download_gzip_bytes} with gzip -9`);
for (const [file, size] of Object.entries(results[0].files)) console.log(`  ${file}: ${size.bytes} (${size.gzip_bytes})`);
console.log(`${runs} runs of the browser test: min / median / max`);
for (const [name, pick] of Object.entries(figures)) console.log(`  ${name}: ${spread(results.map(pick))}`);

const rounds = fs.readFileSync(`${folder}/side-by-side.jsonl`, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
const sideBySide = {
  'page: renderer process (% of a core)': (r) => r.renderer_percent,
  'page: GPU process': (r) => r.gpu_percent,
  'page: both': (r) => r.page_percent,
  'desktop CPU path: game': (r) => r.desktop_game_percent,
  'desktop CPU path: its Xvfb': (r) => r.desktop_x_percent,
  'desktop CPU path: both': (r) => r.desktop_percent,
  'ratio page / desktop (both)': (r) => r.ratio,
  'ratio page / desktop game alone': (r) => r.ratio_to_game,
};
console.log(`${runs} rounds side by side, 10 s each: min / median / max (load average ${loadBefore} before, ${loadAfter} after)`);
for (const subject of [...new Set(rounds.map((r) => r.subject))]) {
  const own = rounds.filter((r) => r.subject === subject);
  console.log(subject === 'game' ? 'the game page' : `the browser's floor, ${subject}`);
  for (const [name, pick] of Object.entries(sideBySide)) console.log(`  ${name}: ${spread(own.map(pick))}`);
}
SUMMARY
