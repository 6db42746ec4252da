#!/usr/bin/env bash
# The ladder of the game's levels as the player meets them: each level (its
# search, its depth of Resources/original.xml, one second of the search
# thread's processor time a move, no book; the top level the strong search)
# against the level below it, then the custom level at each of CUSTOM_MS
# against the top level, openings with colours swapped, judged by the game's
# rules. One summary line per pair (the first one's score: above 0.5 means it
# is the stronger); a line per game goes to OUT/level-N.games as it ends, the
# PGN to OUT/level-N.pgn (OUT/custom-MS.* for the custom level).
#   bench/level-ladder.sh [first-level] [last-level]    (levels 2..9: each against the one below)
#   GAMES (default 16), CONCURRENCY (default 4), CUSTOM_MS (default "500 2000", "" for none),
#   OUT (default build/level-ladder), BUILD (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-2}
last=${2:-9}
build=${BUILD:-build}
out=${OUT:-$build/level-ladder}
mkdir -p "$out"
games=${GAMES:-16}
concurrency=${CONCURRENCY:-4}
# Level N of the game is ai_level_N (level 1 the weakest shown, 小白 being ai_level_1).
for level in $(seq "$first" "$last"); do
  printf 'level %d against level %d: ' "$level" "$((level - 1))"
  "$build/zeroduz-match" --level "$level" --self-level "$((level - 1))" --games "$games" \
    --concurrency "$concurrency" --pgn "$out/level-$level.pgn" 2>"$out/level-$level.games"
done
for ms in ${CUSTOM_MS-500 2000}; do
  printf 'custom level at %d ms against level 9: ' "$ms"
  "$build/zeroduz-match" --level 10 --time-ms "$ms" --self-level 9 --games "$games" \
    --concurrency "$concurrency" --pgn "$out/custom-$ms.pgn" 2>"$out/custom-$ms.games"
done
