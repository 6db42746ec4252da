#!/usr/bin/env bash
# The game's top level (level 9 as the front end plays it: its search, one
# second of the search thread's processor time a move, no book; an engine from
# before the levels were selectable: the deepest level of Resources/original.xml
# at one second) against Fairy-Stockfish at one second a move, for the working
# tree's engine and, when
# a baseline commit is given, for that commit's at the same time on the same
# machine so that the load touches both alike. Prints each match's score with
# its Elo estimate (and a line per game on standard error as it ends); the PGN
# files go to OUT.
#   bench/top-level-match.sh [baseline-commit]
#   GAMES (default 96), CONCURRENCY (games at once per match, default 4),
#   FSF_MS (default 1000), OUT (default build/top-level), BUILD (default build), JOBS (default 6)
set -euo pipefail
cd "$(dirname "$0")/.."
baseline=${1:-}
build=${BUILD:-build}
out=${OUT:-$build/top-level}
jobs=${JOBS:-6}
depth=$(sed -n 's/.*<ai_level_\([0-9]*\) value="\([0-9]*\)".*/\1 \2/p' Resources/original.xml | sort -n | tail -n 1 | cut -d' ' -f2)
[ -n "$depth" ] || { echo "no levels in Resources/original.xml"; exit 1; }

engines=(new)
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" --target zeroduz-engine zeroduz-match >/dev/null
mkdir -p "$out"
# Copies, so that a rebuild during the hour of play changes neither engine.
cp "$build/zeroduz-engine" "$out/engine-new"
if [ -n "$baseline" ]; then
  old=$(JOBS=$jobs BASE=$build/speed-base bench/baseline-engine.sh "$baseline")
  cp "$old" "$out/engine-baseline"
  engines=(baseline new)
  echo "top level, 1 s; baseline $(git log -1 --format='%h' "$baseline^{commit}") against the working tree"
else
  echo "top level, 1 s; the working tree"
fi

for engine in "${engines[@]}"; do
  top=(--depth "$depth" --time-ms 1000)
  if echo uci | "$out/engine-$engine" | grep -q "option name Level"; then top=(--level 9); fi
  "$build/zeroduz-match" --ours "$out/engine-$engine" "${top[@]}" \
    --fsf-movetime "${FSF_MS:-1000}" --games "${GAMES:-96}" --concurrency "${CONCURRENCY:-4}" \
    --pgn "$out/top-level-$engine.pgn" >"$out/top-level-$engine.txt" 2>"$out/top-level-$engine.games" &
done
wait
for engine in "${engines[@]}"; do
  printf '%-9s %s\n' "$engine" "$(cat "$out/top-level-$engine.txt")"
done
