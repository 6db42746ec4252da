#!/usr/bin/env bash
# Checks zeroduz-match from the outside: games against an engine spoken to in
# xboard and in UCCI (our own front end plays both roles, so no other program
# is needed), ours also inside the runner, end by the rules with legal moves
# only; the game's levels, against another level or another build; and a PGN
# it cannot write makes it fail.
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

# The game's levels: the front end and the in-process engine at a level, against
# our front end at another level or against another build of it (here the same one).
for opponent in "--self-level 2" "--base $engine"; do
  for ours in uci self; do
    # shellcheck disable=SC2086
    "$build/zeroduz-match" --level 10 --time-ms 20 --ours-protocol "$ours" $opponent --games 2 --max-plies 40 \
      > "$work/level.txt" || fail "level, $ours, $opponent: exit status $?"
    grep -q "^ZERoduz level 10 (20 ms).* vs ZERoduz level .*: 2 games," "$work/level.txt" ||
      fail "level, $ours, $opponent: $(cat "$work/level.txt")"
  done
done
for bad in "--level 11 --self 1" "--level 3 --depth 2 --self 1" "--level 3 --self 1 --base $engine" \
  "--level 3 --ours-protocol xboard --self 1"; do
  # shellcheck disable=SC2086
  if "$build/zeroduz-match" $bad --games 1 > /dev/null 2>&1; then fail "accepted: $bad"; fi
done

if [ -x /usr/games/fairy-stockfish ]; then
  status=0
  err=$("$build/zeroduz-match" --depth 1 --fsf-depth 1 --games 1 --max-plies 10 --pgn /dev/full 2>&1 >/dev/null) ||
    status=$?
  [ "$status" = 1 ] || fail "unwritable PGN: exit status $status"
  grep -q "cannot write /dev/full" <<<"$err" || fail "unwritable PGN: $err"
fi
echo "zeroduz-match checks passed"
