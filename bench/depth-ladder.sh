#!/usr/bin/env bash
# Strength of each fixed search depth against one fixed Fairy-Stockfish
# setting: a match per depth (openings with colours swapped, the game's rules),
# one summary line each. The PGN files go to the output directory.
#   bench/depth-ladder.sh [first-depth] [last-depth]
#   GAMES (default 32), FSF_NODES (default 1000), CONCURRENCY (default 4),
#   OUT (default build/ladder), BUILD (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-1}
last=${2:-9}
build=${BUILD:-build}
out=${OUT:-$build/ladder}
mkdir -p "$out"
for depth in $(seq "$first" "$last"); do
  "$build/zeroduz-match" --depth "$depth" --fsf-nodes "${FSF_NODES:-1000}" --games "${GAMES:-32}" \
    --concurrency "${CONCURRENCY:-4}" --pgn "$out/depth-$depth.pgn"
done
