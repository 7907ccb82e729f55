#!/usr/bin/env bash
# Installs what is missing, builds a preset (release unless one is given) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/deps.sh test
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
