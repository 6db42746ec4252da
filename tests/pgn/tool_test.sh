#!/usr/bin/env bash
# Checks zeroduz-pgn from the outside: what `show` prints, that `convert` keeps
# the game in every notation, and the one-line errors with exit status 1.
#   tool_test.sh PATH/TO/zeroduz-pgn FIXTURE_DIR
set -euo pipefail
tool=$1 fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" show "$fixtures/chinese_gb2312_crlf.pgn" > "$work/show.txt"
grep -qx 'Event: 全国象棋个人赛' "$work/show.txt" || fail "tags are not shown in UTF-8"
grep -qx '  6. 前车进六 R++6 h1h7    车８进２ R8+2 h9h7' "$work/show.txt" || fail "move line"
grep -qx 'Result: 1-0' "$work/show.txt" || fail "result"
final=$(grep '^Final FEN: ' "$work/show.txt")
[ "$final" = 'Final FEN: 1rba1R3/4k4/9/p1p1n3p/6p2/9/P1P3P1P/1C2c1N2/9/1NBAKAB2 b' ] || fail "final FEN: $final"

printf '[Event "全國象棋個人賽"]\n1. 炮二平五 馬８進７\n' | iconv -f UTF-8 -t BIG5 > "$work/big5.pgn"
"$tool" show "$work/big5.pgn" > "$work/big5.txt"
grep -qx 'Event: 全國象棋個人賽' "$work/big5.txt" || fail "Big5 tags are not shown in UTF-8"

previous="$fixtures/chinese_gb2312_crlf.pgn"
for format in wxf iccs chinese; do
  "$tool" convert --format "$format" "$previous" "$work/$format.pgn"
  "$tool" show "$work/$format.pgn" > "$work/$format.txt"
  diff <(grep -E '^ +[0-9]+\. |^Final FEN|^Result|^Event' "$work/show.txt") \
       <(grep -E '^ +[0-9]+\. |^Final FEN|^Result|^Event' "$work/$format.txt") || fail "convert to $format changed the game"
  previous="$work/$format.pgn"
done
grep -q '^\[FORMAT "WXF"\]' "$work/wxf.pgn" || fail "WXF file without its FORMAT tag"

# A game whose second move cannot be played: the moves before are shown, the
# error names line 3, convert writes nothing.
printf '[Red "x"]\n1. 炮二平五 马８进７\n2. 车九进五 马二进三\n' | iconv -f UTF-8 -t GBK > "$work/cut.pgn"
status=0
"$tool" show "$work/cut.pgn" > "$work/cut.txt" 2> "$work/cut.err" || status=$?
[ "$status" = 1 ] || fail "cut-short file: exit status $status"
[ "$(wc -l < "$work/cut.err")" = 1 ] || fail "cut-short file: not a one-line error"
grep -q "cut.pgn:3: cannot play move \"车九进五\"" "$work/cut.err" || fail "error text: $(cat "$work/cut.err")"
grep -qx 'Moves: 2' "$work/cut.txt" || fail "moves before the bad one are not shown"
status=0
"$tool" convert --format wxf "$work/cut.pgn" "$work/cut-out.pgn" 2>/dev/null || status=$?
[ "$status" = 1 ] && [ ! -e "$work/cut-out.pgn" ] || fail "convert of a cut-short file"

# A zero byte in a move line: an error naming that line, from show and convert.
printf '1. H2-E2 H9-G7\n2. H0-G2 \000I9-H9\n' | sed '1i [FORMAT "ICCS"]' > "$work/zero.pgn"
for command in show convert; do
  status=0
  if [ "$command" = show ]; then
    "$tool" show "$work/zero.pgn" > /dev/null 2> "$work/zero.err" || status=$?
  else
    "$tool" convert --format wxf "$work/zero.pgn" "$work/zero-out.pgn" 2> "$work/zero.err" || status=$?
  fi
  [ "$status" = 1 ] || fail "zero byte, $command: exit status $status"
  grep -q "zero.pgn:3: .*zero byte" "$work/zero.err" || fail "zero byte, $command: $(cat "$work/zero.err")"
done

status=0
"$tool" show "$work/missing.pgn" 2> "$work/missing.err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l < "$work/missing.err")" = 1 ] || fail "missing file"
status=0
"$tool" convert --format xyz a b 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad usage: exit status $status"
echo "zeroduz-pgn checks passed"
