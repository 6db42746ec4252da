# The record holds the game Black won by Red's perpetual chase, all eight moves.
grep -q '\[Result "0-1"\]' "$DATA_DIR/TempZERoduz.pgn"
[ "$("$BUILD_DIR/zeroduz-pgn" judge "$DATA_DIR/TempZERoduz.pgn")" = "ply 8: 0-1 Red chases perpetually" ]
