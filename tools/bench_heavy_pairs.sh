#!/usr/bin/env bash
# The heaviest frame's compositing on the CPU path, two builds side by side:
# `heavy_frame_run cpu 300` (offscreen) of each build in turn, PAIRS pairs,
# the order within a pair alternating, both runs of a pair pinned with
# taskset to the core that was idlest over half a second just before it
# (read from /proc/stat). Prints each pair (core, load average, compositing
# median and p90 of each build), then min / median / max of each figure
# and of the per-pair ratio NEW / OLD.
# Usage: tools/bench_heavy_pairs.sh OLD_BUILD NEW_BUILD [PAIRS]   (default 8)
# A build is a folder with bin/heavy_frame_run beside its texture/ and
# sound/ folders; configure one with -DVELQUOR_MACHINE_WIDTH=OFF to time
# the compositor's baseline copy.
set -euo pipefail
old=$1
new=$2
pairs=${3:-8}
for build in "$old" "$new"; do
  [[ -x $build/bin/heavy_frame_run ]] || {
    echo "bench_heavy_pairs.sh: no $build/bin/heavy_frame_run" >&2
    exit 1
  }
done

idlest_core() {
  python3 - <<'EOF'
import time

def busy_and_total():
    cores = {}
    for line in open('/proc/stat'):
        fields = line.split()
        if fields[0].startswith('cpu') and fields[0][3:].isdigit():
            ticks = list(map(int, fields[1:]))
            cores[int(fields[0][3:])] = (sum(ticks) - ticks[3] - ticks[4], sum(ticks))
    return cores

before = busy_and_total()
time.sleep(0.5)
after = busy_and_total()
print(min(before, key=lambda c: (after[c][0] - before[c][0]) / max(1, after[c][1] - before[c][1])))
EOF
}

# "median p90" of the batched frames' compositing, in ms.
compositing() {
  (cd "$1" && SDL_AUDIODRIVER=dummy taskset -c "$2" env -u DISPLAY bin/heavy_frame_run cpu 300 2>&1) |
    sed -nE 's/.*batched  split: .*compositing ([0-9.]+) ms \(p90 ([0-9.]+)\).*/\1 \2/p'
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((i = 0; i < pairs; i++)); do
  core=$(idlest_core)
  load=$(cut -d' ' -f1 /proc/loadavg)
  if ((i % 2 == 0)); then
    a=$(compositing "$old" "$core")
    b=$(compositing "$new" "$core")
  else
    b=$(compositing "$new" "$core")
    a=$(compositing "$old" "$core")
  fi
  echo "pair $i core $core load $load old $a new $b"
  echo "$load $a $b" >>"$results"
done

python3 - "$results" <<'EOF'
import statistics
import sys

rows = [list(map(float, line.split())) for line in open(sys.argv[1])]

def spread(values):
    values = sorted(values)
    return f"{values[0]:.2f} / {statistics.median(values):.2f} / {values[-1]:.2f}"

print(f"load average {min(r[0] for r in rows):.2f}-{max(r[0] for r in rows):.2f}")
print(f"old compositing median {spread([r[1] for r in rows])} ms, p90 {spread([r[2] for r in rows])} ms")
print(f"new compositing median {spread([r[3] for r in rows])} ms, p90 {spread([r[4] for r in rows])} ms")
print(f"new / old per pair: median {spread([r[3] / r[1] for r in rows])}, "
      f"p90 {spread([r[4] / r[2] for r in rows])}")
EOF
