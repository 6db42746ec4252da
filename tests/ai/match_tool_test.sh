#!/usr/bin/env bash
# Checks zeroduz-match from the outside: a PGN it cannot write makes it fail.
#   match_tool_test.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x /usr/games/fairy-stockfish ] || { echo "Fairy-Stockfish missing: skipped"; exit 0; }

status=0
err=$("$build/zeroduz-match" --depth 1 --fsf-depth 1 --games 1 --max-plies 10 --pgn /dev/full 2>&1 >/dev/null) ||
  status=$?
[ "$status" = 1 ] || fail "unwritable PGN: exit status $status"
grep -q "cannot write /dev/full" <<<"$err" || fail "unwritable PGN: $err"
echo "zeroduz-match checks passed"
