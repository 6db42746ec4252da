record="$DATA_DIR/TempZERoduz.pgn"
iconv -f GB18030 -t UTF-8 "$record" | grep -Eq '^ *1\. 炮二平五 .+' || { echo "expected the cannon and an answer"; cat "$record"; exit 1; }
