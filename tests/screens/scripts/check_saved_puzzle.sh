# The saved game is named after the collection and the puzzle, and starts from its position.
saved=$(find "$DATA_DIR/card" -name '杀法大全*.pgn' | head -n 1)
test -n "$saved"
grep -q "$(sqlite3 "$DATA_DIR/chess.db" "select fen from tablefen1 where _id=1")" "$saved"
