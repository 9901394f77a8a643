#!/usr/bin/env bash
# The web build plays the desktop's games: the game built for Node.js
# (tools/web/build.sh makes it beside the page) checks every golden replay
# of tests/replays/ frame by frame, as `velquor --verify-replay` does on
# the desktop. Run after tools/web/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
verifier=$root/build/web-build/node/velquor_node.js
[[ -f $verifier ]] || {
  echo "verify_replays.sh: $verifier is missing: run tools/web/build.sh" >&2
  exit 1
}
failed=0
for replay in "$root"/tests/replays/*.vqr; do
  # The line is the proof: a verifier that exits early without it has
  # checked nothing.
  if output=$(node "$verifier" --verify-replay "$replay" 2>&1) && grep -q "frames match" <<<"$output"; then
    grep "frames match" <<<"$output"
  else
    echo "$output" >&2
    echo "verify_replays.sh: $(basename "$replay") does not play the same in the web build" >&2
    failed=1
  fi
done
exit "$failed"
