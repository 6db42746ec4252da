#!/usr/bin/env bash
# Prints Fairy-Stockfish's perft count for each "FEN|DEPTH" line read from
# standard input, as "FEN|DEPTH|COUNT". The perft tables of the rules tests
# were computed with it; run it again after adding a position to a table:
#   echo '4k4/9/9/9/9/9/9/9/9/4K4 w|3' | bench/fairy_perft.sh
# Our FEN board text and side letter are read by Fairy-Stockfish as they are.
set -euo pipefail
fairy=${FAIRY_STOCKFISH:-/usr/games/fairy-stockfish}
[ -x "$fairy" ] || { echo "Fairy-Stockfish not found at $fairy" >&2; exit 1; }

while IFS='|' read -r fen depth; do
  [ -n "$fen" ] || continue
  count=$(printf 'uci\nsetoption name UCI_Variant value xiangqi\nposition fen %s - - 0 1\ngo perft %s\nquit\n' \
      "$fen" "$depth" | "$fairy" | sed -n 's/^Nodes searched: //p')
  echo "$fen|$depth|$count"
done
