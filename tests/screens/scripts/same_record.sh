# Continuing did not change the record.
cmp "$DATA_DIR/TempZERoduz.pgn" "$DATA_DIR/kept.pgn"
