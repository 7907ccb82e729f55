#!/usr/bin/env bash
# Installs what building and running the game need (no test, fuzz or web tools), builds the game
# alone (the play preset, in build/play) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake --preset play >/dev/null
cmake --build --preset play
exec build/play/bubblewall "$@"
