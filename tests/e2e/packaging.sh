#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, and
# the metainfo keeps up with the project: its newest release is the
# project's version, and its screenshots are the ones under
# docs/screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
metainfo="$root/packaging/velquor.metainfo.xml"
desktop-file-validate "$root/packaging/velquor.desktop"
grep -qx 'Categories=Game;ArcadeGame;' "$root/packaging/velquor.desktop"
appstreamcli validate --no-net "$metainfo"

version=$(sed -n 's/^project(velquor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
if [[ -z "$version" || "$newest" != "$version" ]]; then
  echo "packaging.sh: the metainfo's newest release is '$newest', the project's version '$version'"
  exit 1
fi

# Both lists sorted, one name a line joined by spaces.
listed=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's|.*/\([^/<]*\)</image>|\1|' | sort | paste -sd' ')
taken=$(find "$root/docs/screenshots" -maxdepth 1 -name '*.png' -printf '%f\n' | sort | paste -sd' ')
if [[ "$listed" != "$taken" ]]; then
  echo "packaging.sh: the metainfo shows screenshots [$listed], docs/screenshots holds [$taken]"
  exit 1
fi
echo "packaging.sh: desktop entry and metainfo valid; release $version, screenshots $taken"
