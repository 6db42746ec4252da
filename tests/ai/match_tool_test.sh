#!/usr/bin/env bash
# Checks zeroduz-match from the outside: games against an engine spoken to in
# xboard and in UCCI (our own front end plays both roles, so no other program
# is needed), ours also inside the runner, end by the rules with legal moves
# only, and a PGN it cannot write makes it fail.
#   match_tool_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
engine=$build/zeroduz-engine

for pair in "xboard ucci" "ucci xboard" "uci xboard" "self ucci"; do
  read -r ours opponent <<<"$pair"
  "$build/zeroduz-match" --depth 2 --ours-protocol "$ours" "--$opponent" "$engine" --opp-depth 1 --games 2 \
    --max-plies 60 --pgn "$work/$ours.pgn" > "$work/$ours.txt" || fail "$pair: exit status $?"
  grep -q ": 2 games," "$work/$ours.txt" || fail "$pair: $(cat "$work/$ours.txt")"
  [ "$(grep -c '^\[Result "\(1-0\|0-1\|1/2-1/2\)"\]' "$work/$ours.pgn")" = 2 ] || fail "$pair: results"
  ! grep -q 'gave no legal move\|left its king in check' "$work/$ours.pgn" || fail "$pair: $(grep Termination "$work/$ours.pgn")"
done

if [ -x /usr/games/fairy-stockfish ]; then
  status=0
  err=$("$build/zeroduz-match" --depth 1 --fsf-depth 1 --games 1 --max-plies 10 --pgn /dev/full 2>&1 >/dev/null) ||
    status=$?
  [ "$status" = 1 ] || fail "unwritable PGN: exit status $status"
  grep -q "cannot write /dev/full" <<<"$err" || fail "unwritable PGN: $err"
fi
echo "zeroduz-match checks passed"
