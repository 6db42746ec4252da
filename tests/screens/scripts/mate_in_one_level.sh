# Level 1 of 杀法大全 becomes a mate in one: Red mates with the rook b7-b9; the rook
# a8-a7 does not mate.
sqlite3 "$DATA_DIR/chess.db" "update tablefen1 set fen='3k5/R8/1R7/9/9/7r1/9/9/8r/4K4 w', mate=1 where _id=1"
