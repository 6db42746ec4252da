#!/usr/bin/env bash
# A short match with our engine driven through UCCI (ucci, setoption,
# position fen ... moves ..., go depth, bestmove) by the match runner, against
# MaxQi or Sjaak II over xboard, colours swapped each game. Every game must
# end by the rules (mate, repetition, the no-capture limit, the move cap), never
# by a move refused or not given. Leaves the PGN and a summary in OUT.
#   bench/ucci-match.sh [OPPONENT]         (default /usr/games/maxqi)
#   GAMES (default 2), DEPTH (ours, default 4), OPP_DEPTH (default 4),
#   OUT (default build/ucci-match), BUILD (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --bench >/dev/null
opponent=${1:-/usr/games/maxqi}
build=${BUILD:-build}
out=${OUT:-$build/ucci-match}
mkdir -p "$out"
"$build/zeroduz-match" --ours-protocol ucci --depth "${DEPTH:-4}" --xboard "$opponent" --opp-depth "${OPP_DEPTH:-4}" \
  --games "${GAMES:-2}" --pgn "$out/match.pgn" 2>&1 | tee "$out/summary.txt"
bad=$(grep -c "ZERoduz.*\\(gave no legal move\\|left its king in check\\)" "$out/match.pgn" || true)
decided=$(grep -c '^\[Result "\(1-0\|0-1\|1/2-1/2\)"\]' "$out/match.pgn" || true)
echo "games decided by the rules $decided, games lost by a refused or missing move $bad" | tee -a "$out/summary.txt"
[ "$bad" = 0 ] && [ "$decided" = "${GAMES:-2}" ]
