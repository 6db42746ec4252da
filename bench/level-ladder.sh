#!/usr/bin/env bash
# The ladder of the game's levels under the game's own clock: each level of
# Resources/original.xml (its depth, one second of the search thread's
# processor time a move, no book) against the level below it, openings with
# colours swapped, judged by the game's rules. One summary line per pair (the
# upper level's score: above 0.5 means it is the stronger); a line per game
# goes to OUT/level-N.games as it ends, the PGN to OUT/level-N.pgn.
#   bench/level-ladder.sh [first-level] [last-level]    (levels 2..9: each against the one below)
#   GAMES (default 16), CONCURRENCY (default 4), TIME_MS (default 1000),
#   OUT (default build/level-ladder), BUILD (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-2}
last=${2:-9}
build=${BUILD:-build}
out=${OUT:-$build/level-ladder}
mkdir -p "$out"
mapfile -t depths < <(sed -n 's/.*<ai_level_\([0-9]*\) value="\([0-9]*\)".*/\1 \2/p' Resources/original.xml | sort -n | cut -d' ' -f2)
[ ${#depths[@]} -gt 1 ] || { echo "no levels in Resources/original.xml"; exit 1; }
# Level N of the game is ai_level_N (level 1 the weakest shown, 小白 being ai_level_1).
for level in $(seq "$first" "$last"); do
  upper=${depths[$((level - 1))]}
  lower=${depths[$((level - 2))]}
  printf 'level %d (depth %d) against level %d (depth %d): ' "$level" "$upper" "$((level - 1))" "$lower"
  "$build/zeroduz-match" --depth "$upper" --self "$lower" --time-ms "${TIME_MS:-1000}" --games "${GAMES:-16}" \
    --concurrency "${CONCURRENCY:-4}" --pgn "$out/level-$level.pgn" 2>"$out/level-$level.games"
done
