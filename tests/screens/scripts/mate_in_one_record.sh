# A game left one move before Red mates: the rooks on a8 and b0 against the bare
# Black king on d9 (b0-b9 mates).
printf '[Game "Chinese Chess"]\r\n[Result "*"]\r\n[FEN "3k5/R8/9/9/9/9/9/9/9/1R2K4 w - - 0 1"]\r\n *' > "$DATA_DIR/TempZERoduz.pgn"
