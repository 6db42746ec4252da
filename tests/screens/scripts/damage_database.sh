# The puzzle database becomes garbage between two starts (progress marked first).
sqlite3 "$DATA_DIR/chess.db" "update tablefen1 set flag=1 where _id<=3"
head -c 20000 /dev/urandom >"$DATA_DIR/chess.db"
