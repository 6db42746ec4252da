#!/usr/bin/env bash
# Writes the game files under tests/data/pgn that stand for records made by
# other programs: each written here in UTF-8 and turned into the code page and
# line ends that program would use. The final positions the tests expect come
# from Fairy-Stockfish playing the same moves (fsf_final_fen.sh).
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/pgn"
mkdir -p "$out"
crlf() { sed 's/$/\r/'; }

# Chinese moves in GB2312 (GBK, as most programs write it) with CR LF: comments (nested, across lines, with a
# result inside, with a character whose second byte is a brace), a variation,
# an unknown tag, and a result.
iconv -f UTF-8 -t GBK <<'PGN' | crlf > "$out/chinese_gb2312_crlf.pgn"
[Game "Chinese Chess"]
[Event "全国象棋个人赛"]
[Site "北京"]
[Date "2025.05.01"]
[Red "红方棋手"]
[Black "黑方棋手"]
[Result "1-0"]
[Annotator "某某"]
[Opening "中炮对屏风马"]

1. 炮二平五 马８进７ {常见开局}
2. 马二进三 车９平８
3. 车一平二 马２进３ (3. ... 卒３进１ 4. 兵七进一)
4. 车九进一 车１平２ {红方 {双车} 0-1 不是结果
  这里注释跨行}
5. 车九平二 炮２进４
6. 前车进六 车８进２ 7. 车二进七 卒７进１ 8. 炮五进四 马３进５ {倉}
9. 车二平三 炮２平５ 10. 帅五进一 炮５退１ 11. 车三进二 将５进１
12. 车三平四 炮５进２ 13. 帅五退一 1-0
PGN

# Chinese moves in Big5 (traditional characters) with LF, from a set-up position.
iconv -f UTF-8 -t BIG5 <<'PGN' > "$out/chinese_big5_lf.pgn"
[Game "Chinese Chess"]
[Result "1-0"]
[FEN "3k5/9/9/9/9/9/9/9/9/4K2R1 w - - 0 1"]

1. 車二進九 將４進１ 2. 車二退一 將４進１ 3. 車二退一 將４退１ 1-0
PGN

# WXF moves with LF: tandem marks in front of the letter, "=" for sideways.
cat > "$out/wxf_lf.pgn" <<'PGN'
[Game "Chinese Chess"]
[FORMAT "WXF"]
[Result "0-1"]
[FEN "4k4/9/4c4/9/4c4/2P6/2P6/2P6/9/3K5 w - - 0 1"]

1. +P+1 -C=4 2. .P+1 C5-1 3. -P+1 C4+3 {both cannons off the file}
4. +P+1 C5+1 5. P.+1 C5+1 6. +P.8 0-1
PGN

# Coordinate moves with CR LF, with and without a separator, either case.
crlf > "$out/iccs_crlf.pgn" <<'PGN'
[Game "Chinese Chess"]
[FORMAT "ICCS"]
[Red "Red"]
[Black "Black"]

1. H2-E2 H9-G7 2. H0-G2 I9-H9 3. i0-h0 b9-c7 4. A0-A1 A9-B9 5. A1-H1 B7-B3
6. h1h7 h9h7 7. h0h7 g6g5 8. e2e6 c7e6 9. H7-G7 B3-E3 10. E0-E1 E3-E4
11. G7-G9 E9-E8 12. G9-F9 E4-E2 13. E1-E0 *
PGN

# UTF-8 with a byte-order mark and ASCII digits for Black's numbers.
{ printf '\xEF\xBB\xBF'; cat <<'PGN'; } > "$out/utf8_ascii_digits.pgn"
[Game "Chinese Chess"]
[Event "网络对局"]
[FEN "3k5/9/9/9/9/4P4/9/9/9/4K4 w - - 0 1"]

1. 兵五进一 将4进1 2. 兵五进一 将4退1 3. 兵五平六 将4进1
4. 帅五平四 将4退1 5. 兵六进一 将4平5 6. 兵六进一 1-0
PGN
