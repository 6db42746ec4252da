# The game was recorded as won by Red, with its one move.
record="$DATA_DIR/TempZERoduz.pgn"
iconv -f GB18030 -t UTF-8 "$record" | grep -q '\[Result "1-0"\]' || { echo "no Red win in $record"; exit 1; }
iconv -f GB18030 -t UTF-8 "$record" | grep -q '车九进一' || { echo "the mating move is missing"; cat "$record"; exit 1; }
rm "$record"
