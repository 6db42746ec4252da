#!/usr/bin/env bash
# Writes the records under tests/data/record that stand for games other
# programs saved, typed here from a common opening (中炮对屏风马, ten plies,
# Red to move) in each notation the browser reads: Chinese moves in GB2312
# with CR LF (Black played by the strongest computer), WXF moves with LF, and
# coordinate moves with CR LF. The position they reach, by Fairy-Stockfish:
#   tests/pgn/fsf_final_fen.sh "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 b0c2 c9e7"
#   r2akabr1/9/1cn1b1nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C1N2/9/R1BAKABR1 w
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/record"
mkdir -p "$out"
crlf() { sed 's/$/\r/'; }

iconv -f UTF-8 -t GB2312 <<'PGN' | crlf > "$out/gb2312_chinese.pgn"
[Game "Chinese Chess"]
[Event "友谊赛"]
[Date "2024.03.15"]
[Red "棋手"]
[Black "电脑(特级大师)"]
[Result "*"]

 1. 炮二平五 马８进７
 2. 马二进三 车９平８
 3. 车一平二 马２进３
 4. 兵七进一 卒７进１
 5. 马八进七 象３进５
 *
PGN

cat > "$out/wxf.pgn" <<'PGN'
[Game "Chinese Chess"]
[FORMAT "WXF"]
[Red "Red"]
[Black "棋手"]

1. C2.5 H8+7 2. H2+3 R9.8 3. R1.2 H2+3 4. P7+1 P7+1 5. H8+7 E3+5 *
PGN

crlf > "$out/iccs.pgn" <<'PGN'
[Game "Chinese Chess"]
[FORMAT "ICCS"]
[Black "棋手"]

1. H2-E2 H9-G7 2. H0-G2 I9-H9 3. I0-H0 B9-C7 4. C3-C4 G6-G5 5. B0-C2 C9-E7 *
PGN
