# Leaves an unfinished game in the offline game's temporary record, as if the
# player had left the screen: Red to move and mate in one.
printf '[Game "Chinese Chess"]\r\n[Result "*"]\r\n[FEN "4k4/R8/4P4/9/9/5r3/9/9/5R3/5K3 w"]\r\n *' \
  > "$DATA_DIR/TempZERoduz.pgn"
