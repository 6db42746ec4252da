#!/usr/bin/env bash
# Checks `zeroduz-pgn analyse` and `review` from the outside on a quiet game
# with one planted blunder (Black's 4th move leaves a rook to Red's cannon):
# only that move gets $4 (and no other move $2 or $4), the annotated record
# keeps the notation it was read in, reads back through `show` and through
# Fairy-Stockfish's replay of its moves to the same final position. A node
# count gives the same file twice, even from two runs side by side; a move
# time reviews too.
#   analyse_test.sh PATH/TO/zeroduz-pgn FIXTURE_DIR
set -euo pipefail
tool=$1 fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" convert --format iccs "$fixtures/planted_blunder.pgn" "$work/in.pgn"
"$tool" analyse --nodes 800000 "$work/in.pgn" "$work/out.pgn" 2> "$work/progress.txt" &
"$tool" analyse --nodes 800000 "$work/in.pgn" "$work/again.pgn" 2> /dev/null
wait $!
cmp -s "$work/out.pgn" "$work/again.pgn" || fail "the same nodes reviewed differently: $(diff "$work/out.pgn" "$work/again.pgn")"
[ "$(grep -c '^position [0-9]*/19 ' "$work/progress.txt")" = 19 ] || fail "progress: $(cat "$work/progress.txt")"
grep -q '^\[FORMAT "ICCS"\]' "$work/out.pgn" || fail "the record's notation was not kept"
[ "$(grep -o '\[%eval [-#0-9.]*\]' "$work/out.pgn" | wc -l)" = 18 ] || fail "an eval after every move"
grep -q 'A9-B9 \$4 {\[%eval [0-9.]*\]}' "$work/out.pgn" || fail "the blunder is not marked: $(cat "$work/out.pgn")"
[ "$(grep -o '\$[24]\b' "$work/out.pgn" | wc -l)" = 1 ] || fail "other moves marked: $(cat "$work/out.pgn")"

"$tool" show "$work/out.pgn" > "$work/show.txt"
grep -qx 'NAGs after move 8: \$4' "$work/show.txt" || fail "show: $(grep NAG "$work/show.txt")"
"$tool" show "$fixtures/planted_blunder.pgn" > "$work/plain.txt"
moves() { grep -E '^ +[0-9]+\. |^Final FEN' "$1"; }
diff <(moves "$work/plain.txt") <(moves "$work/show.txt") || fail "the annotated record holds another game"
coords=$(grep -E '^ +[0-9]+\. ' "$work/show.txt" | awk '{ print $4; if (NF >= 7) print $7 }' | tr '\n' ' ')
fsf=$("$here/fsf_final_fen.sh" "$coords")
ours=$(grep '^Final FEN: ' "$work/show.txt" | cut -d' ' -f3-4)
[ "$fsf" = "$ours" ] || fail "Fairy-Stockfish reaches $fsf, the record $ours"

"$tool" review --nodes 800000 "$fixtures/planted_blunder.pgn" > "$work/review.txt" 2> /dev/null
grep -q '^ply 8: 车１平２ 败着, better ' "$work/review.txt" || fail "review: $(cat "$work/review.txt")"
grep -q '^Red 红方: .* 失误 0 败着 0$' "$work/review.txt" || fail "review, Red: $(cat "$work/review.txt")"
grep -q '^Black 黑方: .* 失误 0 败着 1$' "$work/review.txt" || fail "review, Black: $(cat "$work/review.txt")"
# An annotated record is summed up from its marks, without an engine.
"$tool" review "$work/out.pgn" > "$work/marks.txt" 2> "$work/marks.err"
[ ! -s "$work/marks.err" ] || fail "the annotated record was analysed again"
grep -q '^Black 黑方: .* 败着 1$' "$work/marks.txt" || fail "review from marks: $(cat "$work/marks.txt")"

"$tool" review --movetime 100 "$fixtures/planted_blunder.pgn" 2> "$work/timed.txt" > /dev/null
[ "$(grep -c '^position [0-9]*/19 ' "$work/timed.txt")" = 19 ] || fail "timed review: $(cat "$work/timed.txt")"

for bad in "--movetime" "--movetime 0 a b" "--movetime x a b" "--nodes" "--nodes 0 a b" "--nodes -5 a b" "a"; do
  status=0
  # shellcheck disable=SC2086
  "$tool" analyse $bad 2> /dev/null || status=$?
  [ "$status" = 2 ] || fail "analyse $bad: exit status $status"
done
status=0
"$tool" analyse --nodes 1000 --engine /bin/sh "$work/in.pgn" "$work/x.pgn" 2> "$work/err.txt" || status=$?
[ "$status" = 1 ] && grep -q 'give an engine --movetime' "$work/err.txt" || fail "nodes for an engine: status $status"
status=0
"$tool" analyse "$work/missing.pgn" "$work/x.pgn" 2> /dev/null || status=$?
[ "$status" = 1 ] && [ ! -e "$work/x.pgn" ] || fail "missing input: status $status"
echo "zeroduz-pgn analyse checks passed"
