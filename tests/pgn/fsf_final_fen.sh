#!/usr/bin/env bash
# Prints the FEN Fairy-Stockfish reaches after playing coordinate moves, the
# oracle behind the expected positions of the game-record tests.
#   fsf_final_fen.sh "h2e2 h9g7 ..." [START_FEN]
# Moves use our ranks 0-9 (0 = Red's back rank); Fairy-Stockfish counts 1-10.
set -euo pipefail
moves=$(for m in $1; do
  echo "$m" | awk '{ printf "%s%d%s%d ", substr($0,1,1), substr($0,2,1)+1, substr($0,3,1), substr($0,4,1)+1 }'
done)
start=${2:-}
if [ -n "$start" ]; then pos="position fen $start - - 0 1 moves $moves"; else pos="position startpos moves $moves"; fi
printf 'uci\nsetoption name UCI_Variant value xiangqi\n%s\nd\nquit\n' "$pos" |
  /usr/games/fairy-stockfish 2>/dev/null | awk '/^Fen:/ { print $2, $3 }'
