#!/usr/bin/env bash
# The web page's figures over several runs of the browser test: download
# size, time from navigation to the first frame, the renderer process's CPU
# in play, and the frame intervals, as min / median / max.
#   tools/web/bench.sh [runs]      (default 5; after tools/web/test.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
out=$root/build/web-bench
mkdir -p "$out"
for run in $(seq "$runs"); do
  node "$root/tools/web/browser_test.mjs" "$root/build/web" "$out/run-$run" >"$out/run-$run.log" 2>&1 ||
    { tail -n 30 "$out/run-$run.log"; exit 1; }
done
node - "$out" "$runs" <<'SUMMARY'
const fs = require('fs');
const [folder, runs] = process.argv.slice(2);
const results = [];
for (let run = 1; run <= Number(runs); ++run) {
  results.push(JSON.parse(fs.readFileSync(`${folder}/run-${run}/results.json`, 'utf8')));
}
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
console.log(`${runs} runs: min / median / max`);
for (const [name, pick] of Object.entries(figures)) {
  const values = results.map(pick).sort((a, b) => a - b);
  const median = values[Math.floor(values.length / 2)];
  console.log(`  ${name}: ${values[0].toFixed(1)} / ${median.toFixed(1)} / ${values[values.length - 1].toFixed(1)}`);
}
SUMMARY
