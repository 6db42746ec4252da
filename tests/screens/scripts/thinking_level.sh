# Level 1 of 杀法大全 becomes a middle game, and the hints search as deep as the
# custom value allows, so that a hint keeps the computer thinking for a while.
sqlite3 "$DATA_DIR/chess.db" \
  "update tablefen1 set fen='1rbakabr1/9/2n3nc1/p3p1p1p/2p6/6P2/PcP1P3P/1CN1C1N2/9/1RBAKABR1 w' where _id=1"
sed -i 's/<challenge tips="[0-9]*"/<challenge tips="9"/' "$DATA_DIR/ZERoduzConfig.xml"
grep -q '<challenge tips="9"' "$DATA_DIR/ZERoduzConfig.xml"
