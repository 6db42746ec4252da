# The record holds the computer's opening move alone, Black to move.
"$BUILD_DIR/zeroduz-pgn" show "$DATA_DIR/TempZERoduz.pgn" >"$DATA_DIR/shown.txt"
grep -q '^Moves: 1$' "$DATA_DIR/shown.txt" || { cat "$DATA_DIR/shown.txt"; exit 1; }
grep -q '^Final FEN: .* b$' "$DATA_DIR/shown.txt"
