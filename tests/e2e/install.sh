#!/usr/bin/env bash
# Installs the game into a temporary prefix, starts the installed program
# through its PATH symlink from another working directory, headless, and
# checks that it ran and found every texture and sound.
set -euo pipefail
program=$1
build=$(cd "$(dirname "$program")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
for file in share/applications/velquor.desktop \
            share/metainfo/io.github.velquor.Velquor.metainfo.xml \
            share/icons/hicolor/128x128/apps/velquor.png; do
  [[ -f "$work/prefix/$file" ]] || { echo "install.sh: $file was not installed"; exit 1; }
done
[[ -L "$work/prefix/bin/velquor" ]] || { echo "install.sh: bin/velquor is not a symlink"; exit 1; }

mkdir -p "$work/elsewhere" "$work/runtime"
chmod 700 "$work/runtime"
cd "$work/elsewhere"
set +e
XDG_RUNTIME_DIR="$work/runtime" VELQUOR_LOCK_DIR="$work/runtime" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  timeout --preserve-status -s TERM 4 "$work/prefix/bin/velquor" 2>"$work/stderr.log"
status=$?
set -e
cat "$work/stderr.log"
# SDL turns the TERM into a quit: the game ends as if its window was closed.
if [[ $status -ne 0 ]]; then
  echo "install.sh: the installed game ended with status $status"
  exit 1
fi
if grep -E 'texture|sound' "$work/stderr.log"; then
  echo "install.sh: the installed game did not find all of its data"
  exit 1
fi
echo "install.sh: the installed game ran and found its textures and sounds"
