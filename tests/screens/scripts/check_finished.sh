# The last level of 象棋路边摊 is solved and the collection recorded as finished, with
# the level record still at the last level.
last=$(sqlite3 "$DATA_DIR/chess.db" "select max(_id) from tablefen3")
test "$(sqlite3 "$DATA_DIR/chess.db" "select group_concat(_id) from tablefen3 where flag=1")" = "$last"
grep -q "<class3 value=\"$last\" isend=\"true\"/>" "$DATA_DIR/ZERoduzConfig.xml"
