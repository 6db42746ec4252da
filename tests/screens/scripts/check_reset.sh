# The reset reached the database.
test "$(sqlite3 "$DATA_DIR/chess.db" "select count(*) from tablefen1 where flag=1")" = 0
