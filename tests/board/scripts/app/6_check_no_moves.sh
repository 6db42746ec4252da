record="$DATA_DIR/TempZERoduz.pgn"
if iconv -f GB18030 -t UTF-8 "$record" | grep -Eq '^ *1\. '; then echo "the take-back left moves"; cat "$record"; exit 1; fi
