# Losing a level leaves it unsolved.
test "$(sqlite3 "$DATA_DIR/chess.db" "select count(*) from tablefen1 where flag=1")" = 0
