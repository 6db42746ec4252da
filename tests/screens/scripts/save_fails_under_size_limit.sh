# A game record larger than the file-size limit the game runs under (ulimit -f): the
# move is played, its save fails and the player is told, the old record stays whole.
{
  printf '[Game "Chinese Chess"]\r\n[Event "%s"]\r\n' "$(head -c 1000 /dev/zero | tr '\0' x)"
  printf '[FEN "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"]\r\n *\r\n'
} >"$DATA_DIR/TempZERoduz.pgn"
cp "$DATA_DIR/TempZERoduz.pgn" "$DATA_DIR/before-limit.pgn"
(cd "$ARTIFACTS" && ulimit -f 1 && "$GAME" --headless --script "$(dirname "$0")/save_fails.txt" \
  --data-dir "$DATA_DIR" --card-dir "$DATA_DIR/card")
cmp "$DATA_DIR/TempZERoduz.pgn" "$DATA_DIR/before-limit.pgn"
test -z "$(find "$DATA_DIR" -maxdepth 1 -name '.zeroduz-tmp-*.partial')"
