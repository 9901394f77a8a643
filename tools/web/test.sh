#!/usr/bin/env bash
# The web build's test: installs what is missing (Debian's emscripten and
# Chromium, and playwright-core from the npm registry as package-lock.json
# pins it), builds the page and its release zip (tools/web/package.sh) and
# plays them in headless Chromium (tools/web/browser_test.mjs). The pictures it took and the
# figures it measured are left in build/web-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/deps.sh" web
"$root/tools/web/package.sh"
cd "$root/tools/web"
# Playwright drives the browser Debian installed; it downloads none itself.
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
node browser_test.mjs "$root/build/web" "$root/build/web-test"
node settings_browser_test.mjs "$root/build/web"
