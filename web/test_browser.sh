#!/usr/bin/env bash
# Browser smoke test of the web build (see test_browser.mjs). Needs the build (cmake --preset web &&
# cmake --build --preset web), Debian's chromium and node; installs its driver (playwright-core, from
# the npm registry) into web/node_modules the first time.
set -euo pipefail
cd "$(dirname "$0")"
build="${1:-../build/web}"
if [ ! -f "$build/bubblewall.html" ]; then
  echo "no $build/bubblewall.html: build it first with cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
command -v chromium >/dev/null || { echo "needs chromium (apt-get install chromium)" >&2; exit 1; }
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
exec node test_browser.mjs "$build"
