#!/usr/bin/env bash
# Runs clang-tidy (the root .clang-tidy) over every C++ source a built preset compiles (release unless
# one is given), as many at once as there are cores (or JOBS). Build the preset first: some sources
# include what the build generates. The whole report goes to build/<preset>/clang-tidy.log; the findings
# are printed, and any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
build="build/$preset"
scripts/deps.sh tidy
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_tidy.sh: $build/compile_commands.json is missing: build the $preset preset first" >&2
  exit 2
fi
log="$build/clang-tidy.log"
# Our sources only: not the build's generated files, nor the layer checks' empty programs.
# The build's GCC-only flags (-ffat-lto-objects, -Wno-stringop-*) mean nothing to clang: not findings.
if run-clang-tidy-14 -p "$build" -j "${JOBS:-$(nproc)}" -quiet \
  -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-ignored-optimization-argument \
  "^$PWD/(engine|game|app|tests|bench|tools|fuzz)/" >"$log" 2>&1; then
  echo "tidy: clean ($(grep -c '^clang-tidy' "$log" || true) files)"
else
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E ': (error|warning): ' | sort -u || tail -n 30 "$log"
  echo "check_tidy.sh: clang-tidy has findings (the whole report: $log)" >&2
  exit 1
fi
