# The review went into the game's record: the temporary record holds the
# blunder's $4 and an evaluation after every move, and reads back as the same game.
set -euo pipefail
record="$DATA_DIR/TempZERoduz.pgn"
[ "$(grep -o '\[%eval [-#0-9.]*\]' "$record" | wc -l)" = 18 ]
"$BUILD_DIR/zeroduz-pgn" show "$record" > "$DATA_DIR/reviewed.txt"
grep -qx 'NAGs after move 8: \$4' "$DATA_DIR/reviewed.txt"
grep -qx 'Moves: 18' "$DATA_DIR/reviewed.txt"
