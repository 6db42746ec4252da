# A game left where Red's two rooks can check the bare Black king in turn (the
# rooks on a8 and d1, the kings on f1 and e9, a Black rook on h0).
printf '[Game "Chinese Chess"]\r\n[Result "*"]\r\n[FEN "4k4/R8/9/9/9/9/9/9/3R1K3/7r1 w - - 0 1"]\r\n *' > "$DATA_DIR/TempZERoduz.pgn"
