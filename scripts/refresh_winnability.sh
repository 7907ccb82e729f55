#!/bin/sh
# Writes the winnability check's table of expected results afresh (tests/game/bot/winnability.csv):
# the planner's games on a fixed sample of levels, after the catalogue (or the bot) changed on purpose.
#     scripts/refresh_winnability.sh [BUILD_DIR]      (default build/release, built first)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ "$build" = build/release ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target bubblewall-cli >/dev/null
fi
# Levels 1-5, then every 45th level to the last; three seeds each.
levels=1-5
level=45
while [ "$level" -le 2160 ]; do
  levels="$levels,$level"
  level=$((level + 45))
done
"$build/bubblewall-cli" autoplay --levels "$levels" --seeds 1-3 --policy planner --jobs 8 \
  --out tests/game/bot/winnability.csv
echo "wrote tests/game/bot/winnability.csv"
