#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target bubblewall
exec build/release/bubblewall "$@"
