#!/usr/bin/env bash
# Installs what is missing, builds a preset (release unless one is given) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/deps.sh test
# BUBBLEWALL_WERROR=ON in the environment (CI) builds with warnings as errors.
cmake --preset "$preset" ${BUBBLEWALL_WERROR:+-DBUBBLEWALL_WERROR="$BUBBLEWALL_WERROR"}
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
