#!/usr/bin/env bash
# Draws which folder of src/ includes which, read from the code's #include
# lines (the scan of tools/check_folders.sh), as docs/structure.dot and its
# rendering docs/structure.svg. With --check it draws into a temporary
# folder instead and fails if the committed files differ from the code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  "") out=$root/docs ;;
  --check)
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

python3 "$root/tools/folder_graph.py" dot >"$out/structure.dot"
dot -Tsvg "$out/structure.dot" -o "$out/structure.svg"
[[ "$out" == "$root/docs" ]] && exit 0

stale=0
for name in structure.dot structure.svg; do
  committed=$root/docs/$name
  if [[ ! -f "$committed" ]]; then
    echo "docs/$name is missing" >&2
    stale=1
  elif ! cmp -s "$out/$name" "$committed"; then
    echo "docs/$name differs from what the code draws" >&2
    if [[ $name == *.dot ]]; then
      diff -u --label "docs/$name" --label "drawn from src/" "$committed" "$out/$name" >&2 || true
    fi
    stale=1
  fi
done
if [[ $stale -ne 0 ]]; then
  echo "regenerate both with: tools/draw_structure.sh (and commit docs/structure.dot and .svg)" >&2
  exit 1
fi
echo "ok: docs/structure.dot and docs/structure.svg are what the code draws"
