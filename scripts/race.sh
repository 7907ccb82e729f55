#!/usr/bin/env bash
# Long runs of the two-game tests on the release build: ROUNDS (default 1000) rounds of games racing
# to save wins and chest claims into one preference file, then as many again with kill -9 of one of
# the racing games in the middle of its win (tests/app/two_games_test.cpp), then BW_KILLS (default
# 10000) kills of a saving game (tests/kill/kill_test.cpp). Each prints its figures; exits non-zero when
# any win, star or level reached was lost or a file was torn. Usage: scripts/race.sh [ROUNDS] [SEED].
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-1000}"
seed="${2:-1}"
cmake --preset release >/dev/null && cmake --build --preset release --target test_app test_kill
filter=TwoGames.RandomInterleavingsLoseNoWinNoStarAndNoLevelReached
echo "race, no kills:"
BW_RACE_ROUNDS="$rounds" BW_RACE_SEED="$seed" BW_RACE_KILLS=0 build/release/test_app --gtest_filter="$filter" |
  grep -E '^(rounds|\[  (PASSED|FAILED))'
echo "race with kill -9:"
BW_RACE_ROUNDS="$rounds" BW_RACE_SEED="$seed" BW_RACE_KILLS=1 build/release/test_app --gtest_filter="$filter" |
  grep -E '^(rounds|\[  (PASSED|FAILED))'
echo "kill test:"
BW_KILLS="${BW_KILLS:-10000}" BW_KILL_SEED="$seed" build/release/test_kill | grep -E '^(kills|\[  (PASSED|FAILED))'
