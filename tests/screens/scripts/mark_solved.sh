# Marks levels 1 to 3 of 杀法大全 solved in the player's database, as a won puzzle would.
sqlite3 "$DATA_DIR/chess.db" "update tablefen1 set flag=1 where _id<=3"
