#!/usr/bin/env bash
# A release of the page for game sites: build/velquor-web.zip, with the
# page at the zip's root. Every path in the page is relative, so it plays
# unzipped and served from any folder of a site (the browser test serves
# it from a sub-path). Builds the page first (tools/web/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/web/build.sh"
zip=$root/build/velquor-web.zip
python3 - "$root/build/web" "$zip" <<'PACK'
import os
import sys
import zipfile

folder, archive = sys.argv[1:]
# Game sites take a zip of fewer than 1,000 files; the page has a few.
MOST_FILES = 1000
names = sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)))
if len(names) >= MOST_FILES:
    sys.exit(f"package.sh: {len(names)} files, a game site takes fewer than {MOST_FILES}")
with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
    for name in names:
        out.write(os.path.join(folder, name), name)
os.replace(archive + ".part", archive)
print(f"package.sh: {archive}: {len(names)} files, {os.path.getsize(archive)} bytes")
PACK
