#!/usr/bin/env bash
# The grid soak: the bot plays levels (default 1-500) on the release build and writes a replay script of
# each game; the asan build then replays them all through the real game scene, four at a time, checking
# the grid against the board after every shot (tests/soak/grid_soak.cpp) under Address and UB sanitizers.
# Usage: scripts/soak.sh [LEVELS] [SHARDS]; LEVELS as autoplay's --levels takes them. Logs and replays go
# to build/soak/. Exits non-zero on a grid fault or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-1-500}"
shards="${2:-4}"
scripts/deps.sh test
cmake --preset release >/dev/null && cmake --build --preset release --target bubblewall-cli
cmake --preset asan >/dev/null && cmake --build --preset asan --target grid_soak
rm -rf build/soak && mkdir -p build/soak
build/release/bubblewall-cli autoplay --levels "$levels" --script-out build/soak/replays --out build/soak/autoplay.csv
games=$(grep -c . build/soak/replays/replays.txt)
per=$(( (games + shards - 1) / shards ))
pids=()
for ((i = 0; i < shards; ++i)); do
  build/asan/grid_soak build/soak/replays/replays.txt $((i * per)) "$per" >"build/soak/shard-$i.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  tail -n 1 "build/soak/shard-$i.log"
done
[ $status -eq 0 ] || echo "soak: FAILED, see build/soak/shard-*.log"
exit $status
