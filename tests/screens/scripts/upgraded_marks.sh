# The copy now carries the package's version and its puzzles; the marks followed the
# FENs (the dropped puzzle's mark is gone), each level has its mate length, and the
# recorded level is within the collection.
test "$(sqlite3 "$DATA_DIR/chess.db" "pragma user_version")" -ge 2
test "$(sqlite3 "$DATA_DIR/chess.db" "select count(*) from tablefen1 where mate between 1 and 9")" = 160
test "$(sqlite3 "$DATA_DIR/chess.db" "select group_concat(_id) from tablefen1 where flag=1")" = "1,2"
test "$(sqlite3 "$DATA_DIR/chess.db" "select group_concat(_id) from tablefen3 where flag=1")" = "1"
test "$(sqlite3 "$DATA_DIR/chess.db" "select count(*) from tablefen1 where fen='4k4/9/9/9/9/9/9/9/4R4/4K4 w'")" = 0
grep -q '<class1 value="160"' "$DATA_DIR/ZERoduzConfig.xml"
