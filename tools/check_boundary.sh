#!/usr/bin/env bash
# SDL is the library layer's business alone: no other game file includes it.
set -euo pipefail
cd "$(dirname "$0")/.."
leaks=$(grep -rnE '#\s*include\s*[<"]SDL' src tests bench --include='*.cpp' --include='*.h' \
  | grep -v '^src/platform/' || true)
if [[ -n "$leaks" ]]; then
  echo "SDL included outside src/platform/:" >&2
  echo "$leaks" >&2
  exit 1
fi
echo "ok: SDL appears only under src/platform/"
