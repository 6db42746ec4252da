record="$DATA_DIR/TempZERoduz.pgn"
iconv -f GB18030 -t UTF-8 "$record" | grep -Eq '^ *1\. \S+ \S+' || { echo "expected the hint and the reply"; cat "$record"; exit 1; }
