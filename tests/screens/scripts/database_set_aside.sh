# The damaged file was kept beside the fresh copy, which is the packaged one.
test -f "$DATA_DIR/chess.db.bad"
test "$(sqlite3 "$DATA_DIR/chess.db" "pragma quick_check")" = ok
