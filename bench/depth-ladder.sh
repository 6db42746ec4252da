#!/usr/bin/env bash
# Strength of each fixed search depth against fixed settings of three
# independent engines: Fairy-Stockfish (a node count per move, over UCI),
# MaxQi and Sjaak II (a fixed depth each, over xboard). A match per depth and
# opponent (openings with colours swapped, the game's rules), one summary line
# each. The PGN files go to the output directory.
#   bench/depth-ladder.sh [first-depth] [last-depth]
#   GAMES (default 32), FSF_NODES (default 1000), CONCURRENCY (default 4),
#   OUT (default build/ladder), BUILD (default build),
#   OPPONENTS (default "fsf maxqi sjaak", any of them), MAXQI_DEPTH (default 4), SJAAK_DEPTH (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-1}
last=${2:-9}
build=${BUILD:-build}
out=${OUT:-$build/ladder}
opponents=${OPPONENTS:-fsf maxqi sjaak}
mkdir -p "$out"
case " $opponents " in
  *" maxqi "* | *" sjaak "*)
    [ -x /usr/games/maxqi ] && [ -x /usr/games/sjaakii ] || ./scripts/install-deps.sh --bench >/dev/null ;;
esac
common=(--games "${GAMES:-32}" --concurrency "${CONCURRENCY:-4}")
for depth in $(seq "$first" "$last"); do
  for opponent in $opponents; do
    case $opponent in
      fsf) "$build/zeroduz-match" --depth "$depth" --fsf-nodes "${FSF_NODES:-1000}" "${common[@]}" \
             --pgn "$out/depth-$depth.pgn" ;;
      maxqi) "$build/zeroduz-match" --depth "$depth" --xboard /usr/games/maxqi --opp-depth "${MAXQI_DEPTH:-4}" \
               "${common[@]}" --pgn "$out/depth-$depth-maxqi.pgn" ;;
      sjaak) "$build/zeroduz-match" --depth "$depth" --xboard /usr/games/sjaakii --opp-depth "${SJAAK_DEPTH:-3}" \
               "${common[@]}" --pgn "$out/depth-$depth-sjaak.pgn" ;;
      *) echo "unknown opponent $opponent (fsf, maxqi or sjaak)" >&2; exit 2 ;;
    esac
  done
done
