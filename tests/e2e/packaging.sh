#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
desktop-file-validate "$root/packaging/velquor.desktop"
grep -qx 'Categories=Game;ArcadeGame;' "$root/packaging/velquor.desktop"
appstreamcli validate --no-net "$root/packaging/velquor.metainfo.xml"
