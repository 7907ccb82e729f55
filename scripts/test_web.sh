#!/usr/bin/env bash
# The browser build and its smoke test in headless chromium: installs what is missing, builds the web
# preset and runs web/test_browser.sh (screenshots in build/web/browser_test/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
# BUBBLEWALL_WERROR=ON in the environment (CI) builds with warnings as errors.
cmake --preset web ${BUBBLEWALL_WERROR:+-DBUBBLEWALL_WERROR="$BUBBLEWALL_WERROR"}
cmake --build --preset web
web/test_browser.sh build/web
