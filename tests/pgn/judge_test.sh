#!/usr/bin/env bash
# Checks `zeroduz-pgn judge` from the outside on the check and chase table the
# board's rules are tested with: each game written as a record (its position in
# the FEN tag, coordinate moves) must be judged with the table's line. Then the
# usage and a file that cannot be read.
#   judge_test.sh PATH/TO/zeroduz-pgn PATH/TO/repetition_rules.txt
set -euo pipefail
tool=$1 table=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

games=0
while IFS='|' read -r name fen moves expected; do
  case "$name" in ''|'#'*) continue ;; esac
  printf '[Event "%s"]\n[FORMAT "ICCS"]\n[FEN "%s - - 0 1"]\n\n%s\n' "$name" "$fen" "$moves" > "$work/game.pgn"
  judged=$("$tool" judge "$work/game.pgn") || fail "$name: exit status $?"
  [ "$judged" = "$expected" ] || fail "$name: judged \"$judged\", expected \"$expected\""
  games=$((games + 1))
done < "$table"
[ "$games" -ge 30 ] || fail "only $games games in the table"

status=0
"$tool" judge > /dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "judge without a file: exit status $status"
status=0
"$tool" judge "$work/missing.pgn" 2> "$work/missing.err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l < "$work/missing.err")" = 1 ] || fail "missing file"
echo "judged $games games"
