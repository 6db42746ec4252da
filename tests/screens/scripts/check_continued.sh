#!/usr/bin/env bash
# check_continued.sh "MOVES" COUNT: the kept game is the typed opening of the
# foreign records, then MOVES, COUNT moves in all, and its final position is the
# one Fairy-Stockfish reaches with them.
set -euo pipefail
opening="h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 b0c2 c9e7"
show=$("$BUILD_DIR/zeroduz-pgn" show "$DATA_DIR/TempZERoduz.pgn")
moves=$(echo "$show" | grep -E '^ +[0-9]+\. ' | grep -oE '\b[a-i][0-9][a-i][0-9]\b' | tr '\n' ' ')
[ "$(echo "$moves" | wc -w)" = "$2" ] || { echo "moves: $moves"; exit 1; }
case "$moves" in "$opening $1"*) ;; *) echo "moves: $moves"; exit 1 ;; esac
oracle=$("$(dirname "$0")/../../pgn/fsf_final_fen.sh" "$moves")
[ "$(echo "$show" | grep '^Final FEN: ')" = "Final FEN: $oracle" ] || { echo "$show"; exit 1; }
