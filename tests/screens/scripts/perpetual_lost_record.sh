# The record holds the game Black won by Red's perpetual check, all sixteen moves.
grep -q '\[Result "0-1"\]' "$DATA_DIR/TempZERoduz.pgn"
grep -q ' 8\. ' "$DATA_DIR/TempZERoduz.pgn"
