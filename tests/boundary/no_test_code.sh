#!/usr/bin/env bash
# The shipped program carries no test code: none of the test seam's
# symbols, and not the recorder it installs into the layer.
set -euo pipefail
program=${1:?usage: no_test_code.sh path/to/velquor}
symbols=$(nm -C "$program")
[[ -n "$symbols" ]] || { echo "no symbols read from $program" >&2; exit 1; }
found=$(grep -E 'LunaTest|Recorder|SeamState|reset_layer' <<<"$symbols" || true)
if [[ -n "$found" ]]; then
  echo "test code in $program:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no test code in $program"
