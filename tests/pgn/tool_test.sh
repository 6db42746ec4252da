#!/usr/bin/env bash
# Checks zeroduz-pgn from the outside: what `show` prints, that `convert` keeps
# the game in every notation, and the one-line errors with exit status 1.
#   tool_test.sh PATH/TO/zeroduz-pgn FIXTURE_DIR PATH/TO/record-fixture
set -euo pipefail
tool=$1 fixtures=$2 fixture_writer=$3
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

# XQF and DhtmlXQ records of the same game, under names that say nothing or
# the wrong thing: the same moves and final position as the PGN, and convert
# writes them as PGN.
moves() { grep -E '^ +[0-9]+\. |^Final FEN|^Result|^Event' "$1"; }
"$fixture_writer" xqf 12 "$fixtures/chinese_gb2312_crlf.pgn" "$work/xqf-named.pgn"
"$fixture_writer" xqf 10 "$fixtures/chinese_gb2312_crlf.pgn" "$work/plain-xqf"
"$fixture_writer" dhtmlxq "$fixtures/chinese_gb2312_crlf.pgn" "$work/web.xqf"
for record in xqf-named.pgn plain-xqf web.xqf; do
  "$tool" show "$work/$record" > "$work/$record.txt" || fail "show $record"
  diff <(moves "$work/show.txt") <(moves "$work/$record.txt") || fail "$record read as another game"
  "$tool" convert --format chinese "$work/$record" "$work/$record-out.pgn" || fail "convert $record"
  "$tool" show "$work/$record-out.pgn" > "$work/$record-out.txt"
  diff <(moves "$work/show.txt") <(moves "$work/$record-out.txt") || fail "$record converted to another game"
done
grep -qx 'Format: XQF' "$work/xqf-named.pgn.txt" || fail "XQF not named as such"
grep -qx 'Format: DhtmlXQ' "$work/web.xqf.txt" || fail "DhtmlXQ not named as such"

# An XQF file cut inside its moves: the moves before it, an error naming the byte.
head -c 1100 "$work/plain-xqf" > "$work/cut.xqf"
status=0
"$tool" show "$work/cut.xqf" > "$work/cut-xqf.txt" 2> "$work/cut-xqf.err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l < "$work/cut-xqf.err")" = 1 ] || fail "cut XQF: status $status"
grep -q 'cut.xqf: byte 0x4.*the game read stops after' "$work/cut-xqf.err" || fail "cut XQF: $(cat "$work/cut-xqf.err")"

status=0
"$tool" show "$work/missing.pgn" 2> "$work/missing.err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l < "$work/missing.err")" = 1 ] || fail "missing file"
status=0
"$tool" convert --format xyz a b 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad usage: exit status $status"
echo "zeroduz-pgn checks passed"
