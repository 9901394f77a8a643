#!/usr/bin/env bash
# The shipped program carries no test code: none of the test seam's
# symbols, not the recorder and the input it installs into the layer, and
# none of the names of what tests put in place of the input and the focus,
# or of the ways of drawing that only tests and benchmarks ask for.
set -euo pipefail
program=${1:?usage: no_test_code.sh path/to/velquor}
# One name a line.
test_code_names=(
  LunaTest
  Recorder
  SeamState
  reset_layer
  TestInput
  focus_lost
  FocusLost
  InjectedInput
  injected_input
  SimulatedKeyboard
  simulated_keyboard
  quad_by_quad
  QuadByQuad
  sampling_shift
  SamplingShift
)
pattern=$(IFS='|' && echo "${test_code_names[*]}")
symbols=$(nm -C "$program")
[[ -n "$symbols" ]] || { echo "no symbols read from $program" >&2; exit 1; }
found=$(grep -E "$pattern" <<<"$symbols" || true)
if [[ -n "$found" ]]; then
  echo "test code in $program:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no test code in $program"
