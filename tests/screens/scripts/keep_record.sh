# The game so far is in the temporary record; keep a copy to compare after the restart.
grep -q " 1\. " "$DATA_DIR/TempZERoduz.pgn"
grep -q ' 2\. ' "$DATA_DIR/TempZERoduz.pgn"
cp "$DATA_DIR/TempZERoduz.pgn" "$DATA_DIR/kept.pgn"
