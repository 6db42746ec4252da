# Level 1 of 杀法大全, and only it, is solved in the player's database; the collection
# is not finished.
test "$(sqlite3 "$DATA_DIR/chess.db" "select group_concat(_id) from tablefen1 where flag=1")" = 1
grep -q '<class1 value="[0-9]*" isend="false"/>' "$DATA_DIR/ZERoduzConfig.xml"
