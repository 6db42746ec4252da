# A game left with the computer (Black) to move: Red's horse has chased the Black
# rook round its corner once (b6-c8 against a9, c8-b6 against a8); the rook can
# only stay out of reach by going back to a9 and a8, and the person keeps chasing.
printf '[Game "Chinese Chess"]\r\n[Result "*"]\r\n[FORMAT "ICCS"]\r\n[FEN "r4k3/9/9/1N7/9/9/9/9/9/2BAKAB2 w - - 0 1"]\r\n1. B6-C8 A9-A8 2. C8-B6 *' > "$DATA_DIR/TempZERoduz.pgn"
