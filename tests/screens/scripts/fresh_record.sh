# The fresh game replaced the record, and the settings stayed as they were.
grep -q '\[Result "\*"\]' "$DATA_DIR/TempZERoduz.pgn"
! grep -q ' 1\. ' "$DATA_DIR/TempZERoduz.pgn"
grep -q 'rnbakabnr' "$DATA_DIR/TempZERoduz.pgn"
cmp "$DATA_DIR/ZERoduzConfig.xml" "$DATA_DIR/kept-config.xml"
# Next start: an unreadable record.
printf 'not a game record \x01\x02' > "$DATA_DIR/TempZERoduz.pgn"
