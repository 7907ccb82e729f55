#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, Address and UB sanitizers) and runs every fuzz target at
# once, each for SECONDS (default 60) on one core, starting from its seed corpus in fuzz/corpus/.
# New inputs a run finds go to build/fuzz/corpus/<target>/, so the repository's corpus stays as it is;
# a crash leaves its input as build/fuzz/crash-<target>-*. Exits non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/deps.sh fuzz
# BUBBLEWALL_WERROR=ON in the environment (CI) builds with warnings as errors.
cmake --preset fuzz ${BUBBLEWALL_WERROR:+-DBUBBLEWALL_WERROR="$BUBBLEWALL_WERROR"} >/dev/null
cmake --build --preset fuzz
targets=(fuzz_prefs_format fuzz_level_record fuzz_level_text fuzz_board_code fuzz_script fuzz_save_merge fuzz_recording_header
  fuzz_window_file)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  build/fuzz/"$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="build/fuzz/crash-$t-" \
    "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -E '^(stat::number_of_executed_units|Done)' "build/fuzz/${targets[$i]}.log" | tr '\n' ' ')"
  else
    status=1
    echo "${targets[$i]}: FAILED, see build/fuzz/${targets[$i]}.log"
    tail -n 30 "build/fuzz/${targets[$i]}.log"
  fi
done
exit $status
