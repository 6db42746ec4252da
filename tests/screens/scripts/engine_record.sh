# Sourced with BLACK (a pattern for grep of the record's Black tag) and
# MIN_PLIES: the record the game wrote names Black so and holds at least that
# many plies, and no engine process the game started is left.
set -euo pipefail
record=$DATA_DIR/TempZERoduz.pgn
text=$(iconv -f GB18030 -t UTF-8 "$record")
echo "$text" | grep -q "\[Black \"$BLACK\"\]" || { echo "$text"; exit 1; }
plies=$("$BUILD_DIR/zeroduz-pgn" show "$record" | sed -n 's/^Moves: //p')
[ "$plies" -ge "$MIN_PLIES" ] || { echo "only $plies plies"; "$BUILD_DIR/zeroduz-pgn" show "$record"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/engine_no_engine_left.sh"
