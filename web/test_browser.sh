#!/usr/bin/env bash
# Browser smoke test of the web build (see test_browser.mjs). Needs the build (cmake --preset web &&
# cmake --build --preset web), Debian's chromium, node and python3; installs its driver
# (playwright-core, from the npm registry) into web/node_modules the first time.
set -euo pipefail
# The build folder is taken relative to where the script was started, then the script works in web/.
build="$(realpath -m "${1:-$(dirname "$0")/../build/web}")"
cd "$(dirname "$0")"
if [ ! -f "$build/bubblewall.html" ]; then
  echo "no $build/bubblewall.html: build it first with cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
command -v chromium >/dev/null || { echo "needs chromium (apt-get install chromium)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "needs python3 for web/serve.py" >&2; exit 1; }
# The driver of the version package.json names (1.61: the last that runs on Debian's node 18).
want=$(node -p 'require("./package.json").devDependencies["playwright-core"]')
have=$(node -p 'try { require("./node_modules/playwright-core/package.json").version } catch { "" }')
[ "$want" = "$have" ] || npm ci --no-audit --no-fund
exec node test_browser.mjs "$build"
