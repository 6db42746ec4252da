# The record now holds the finished game.
grep -q '\[Result "1-0"\]' "$DATA_DIR/TempZERoduz.pgn"
cp "$DATA_DIR/ZERoduzConfig.xml" "$DATA_DIR/kept-config.xml"
