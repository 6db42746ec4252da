#!/usr/bin/env bash
# The strong search of the working tree (the custom level: the strong search
# alone, bounded by its think time) against a previous version at the same
# honest time (TIME_MS of the search thread's processor time a move, no book),
# as a sequential test that stops once the result is clear (elo0 ELO0 against
# elo1 ELO1, 5 % errors, at most MAX_GAMES); then both against Fairy-Stockfish
# at the same time a move (FSF_GAMES each, 0 for none). The previous version
# is a commit (its engine built beside the tree by bench/baseline-engine.sh)
# or an engine program. Prints each match's score, Elo estimate and the test's
# answer; the PGN files and the per-game lines go to OUT.
#   bench/strong-sprt.sh COMMIT|ENGINE
#   TIME_MS (default 200), ELO0 (0), ELO1 (15), MAX_GAMES (600), FSF_GAMES (0),
#   CONCURRENCY (4), OUT (default build/strong-sprt), BUILD (default build), JOBS (default 6)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: bench/strong-sprt.sh COMMIT|ENGINE"; exit 2; }
build=${BUILD:-build}
out=${OUT:-$build/strong-sprt}
jobs=${JOBS:-6}
time_ms=${TIME_MS:-200}
mkdir -p "$out"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" --target zeroduz-engine zeroduz-match >/dev/null
# Copies, so that a rebuild during the games changes neither engine.
cp "$build/zeroduz-engine" "$out/engine-new"
if [ -x "$1" ] && [ -f "$1" ]; then
  cp "$1" "$out/engine-base"
else
  cp "$(JOBS=$jobs BASE=$build/speed-base bench/baseline-engine.sh "$1")" "$out/engine-base"
fi
# An engine from before the levels were selectable plays its only search.
echo uci | "$out/engine-base" | grep -q "option name Level" || {
  echo "the previous version knows no levels"
  exit 1
}

echo "new against base, ${time_ms} ms a move:"
"$build/zeroduz-match" --ours "$out/engine-new" --level 10 --time-ms "$time_ms" --base "$out/engine-base" \
  --sprt "${ELO0:-0},${ELO1:-15}" --games "${MAX_GAMES:-600}" --concurrency "${CONCURRENCY:-4}" \
  --pgn "$out/sprt.pgn" 2>"$out/sprt.games"
fsf_games=${FSF_GAMES:-0}
[ "$fsf_games" -gt 0 ] || exit 0
for engine in new base; do
  printf '%-4s against Fairy-Stockfish, %s ms a move: ' "$engine" "$time_ms"
  "$build/zeroduz-match" --ours "$out/engine-$engine" --level 10 --time-ms "$time_ms" --fsf-movetime "$time_ms" \
    --games "$fsf_games" --concurrency "${CONCURRENCY:-4}" --pgn "$out/fsf-$engine.pgn" 2>"$out/fsf-$engine.games"
done
