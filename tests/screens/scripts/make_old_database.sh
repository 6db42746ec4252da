# Turns the player's copy into one of an older release: no version, no mate lengths, levels 1-3 of
# 杀法大全 and level 1 of 象棋路边摊 solved, level 3 a puzzle the new release dropped,
# and the next level of 杀法大全 recorded past the new collection's end.
sqlite3 "$DATA_DIR/chess.db" "pragma user_version=0; update tablefen1 set flag=1 where _id<=3;
  update tablefen1 set fen='4k4/9/9/9/9/9/9/9/4R4/4K4 w' where _id=3; update tablefen3 set flag=1 where _id=1;
  alter table tablefen1 drop column mate; alter table tablefen2 drop column mate; alter table tablefen3 drop column mate"
sed -i 's/<class1 value="[0-9]*"/<class1 value="500"/' "$DATA_DIR/ZERoduzConfig.xml"
grep -q '<class1 value="500"' "$DATA_DIR/ZERoduzConfig.xml"
