# Level 1 of 杀法大全 becomes a position that punishes a wrong first move: Red mates at
# once with the rook b7-b9, and after any other move Black mates with the rook h4-h0.
# Its move budget of two lets the computer give that mate.
sqlite3 "$DATA_DIR/chess.db" "update tablefen1 set fen='3k5/R8/1R7/9/9/7r1/9/9/8r/4K4 w', mate=2 where _id=1"
