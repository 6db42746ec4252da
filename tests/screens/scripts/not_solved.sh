# No level of 杀法大全 is marked solved.
test "$(sqlite3 "$DATA_DIR/chess.db" "select count(*) from tablefen1 where flag<>0")" = 0
