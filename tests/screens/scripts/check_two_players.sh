# The challenge settings reached the file, and the level played by hand is solved.
grep -q '<challenge tips="9" black="false">' "$DATA_DIR/ZERoduzConfig.xml"
grep -q 'Challenge_Level="45"' "$DATA_DIR/ZERoduzConfig.xml"
test "$(sqlite3 "$DATA_DIR/chess.db" "select group_concat(_id) from tablefen2 where flag=1")" = 1
