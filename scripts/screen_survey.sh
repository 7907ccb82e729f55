#!/usr/bin/env bash
# Screenshots of one build of the game for looking at by eye and for before/after strips
# (scripts/screen_strip.py): the map and the game scene at six phone, tablet and desktop sizes, a
# burst, a fall and a win on a small board, and a game resized live through five shapes.
#
#   scripts/screen_survey.sh BUBBLEWALL OUT_DIR
#
# Runs under its own Xvfb (large enough for 1920 x 1080) unless DISPLAY is set; every run starts
# from a fresh preference file with levels 1-3 won, so two builds are shown in the same state.
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BUBBLEWALL OUT_DIR" >&2
  exit 2
fi
game=$(realpath "$1")
out=$(realpath -m "$2")
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 2000x1200x24" "$0" "$@"
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Levels 1-3 won (3, 2 and 3 stars), level 4 next; level 40 is played, past the lessons.
start() {
  printf 'set LevelIndex 40\nset-text LevelPassed 0:False,1:True,2:True,3:True,4:False,\n'
  printf 'set-text AdditionalIntData 0:0,1:3,2:2,3:3,4:0,\nframes 10\n'
}
run() {  # run SIZE SCRIPT [ARGS...]
  local size=$1 script=$2
  shift 2
  rm -f "$work/prefs.txt"
  "$game" --window "$size" --prefs "$work/prefs.txt" --seed 1 --script "$script" "$@" > /dev/null 2> "$work/err.txt" ||
    { cat "$work/err.txt" >&2; exit 1; }
}

for size in 360x640 390x844 412x915 768x1024 540x960 1920x1080; do
  { start; printf 'click ShowLevels\nseconds 2\nscreenshot %s\n' "$out/map_$size.png"; } > "$work/map.txt"
  run "$size" "$work/map.txt"
  { start; printf 'click PlayGame\nuntil handling max 20\nseconds 1\nscreenshot %s\n' "$out/game_$size.png"; } \
    > "$work/game.txt"
  run "$size" "$work/game.txt"
done

# A yellow group holds five red bubbles to the ceiling: the first shot (yellow with seed 1), straight
# up, bursts it, the reds fall and the board is clear.
cat > "$work/board.txt" <<'EOF'
level 1 shots 5 rows 3
0 0 0 0 0 2 0 0 0 0 0
0 0 0 0 2 2 0 0 0 0 0
1 1 1 1 1 0 0 0 0 0 0
EOF
{
  start
  printf 'click PlayGame\nuntil handling max 20\nframes 30\npress 270 300\nrelease\n'
  printf 'seconds 0.15\nscreenshot %s\n' "$out/burst.png"
  printf 'seconds 0.35\nscreenshot %s\n' "$out/fall.png"
  printf 'seconds 0.7\nscreenshot %s\n' "$out/win.png"
} > "$work/shot.txt"
run 540x960 "$work/shot.txt" --layout "$work/board.txt"

{
  start
  printf 'click PlayGame\nuntil handling max 20\n'
  for shape in 900x500 1000x560 720x960 800x800 1920x1080 360x640; do
    printf 'resize %s %s\nseconds 0.5\nscreenshot %s\n' "${shape%x*}" "${shape#*x}" "$out/resize_$shape.png"
  done
} > "$work/resize.txt"
run 540x960 "$work/resize.txt"
echo "screenshots in $out"
