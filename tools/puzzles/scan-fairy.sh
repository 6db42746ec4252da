#!/usr/bin/env bash
# Scans a puzzle database with Fairy-Stockfish, independently of our rules core: per
# collection the puzzles, those with one legal first move, with three or fewer, with
# fewer than eight, with Red in check at the start, and those whose recorded first move
# (from the solutions file) is quiet, neither a check nor a capture.
#   tools/puzzles/scan-fairy.sh [DATABASE] [SOLUTIONS] [FAIRY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
db=${1:-$here/../../Resources/db/chess.db}
solutions=${2:-$here/solutions.tsv}
fairy=${3:-/usr/games/fairy-stockfish}

# Our coordinates count ranks 0-9, Fairy-Stockfish's 1-10.
to_fairy() { awk '{ printf "%s%d%s%d", substr($1, 1, 1), substr($1, 2, 1) + 1, substr($1, 3, 1), substr($1, 4, 1) + 1 }' <<<"$1"; }

printf '| collection | puzzles | one legal first move | three or fewer legal moves | fewer than 8 | Red in check at the start | quiet first move |\n'
printf '|---|---|---|---|---|---|---|\n'
for t in 1 2 3; do
  title=$(case $t in 1) echo "杀法大全" ;; 2) echo "适情雅趣" ;; 3) echo "象棋路边摊" ;; esac)
  commands=$(mktemp)
  {
    echo "uci"
    echo "setoption name UCI_Variant value xiangqi"
    while IFS='|' read -r id fen; do
      first=$(awk -F'\t' -v t="tablefen$t" -v id="$id" '$1 == t && $2 == id { split($5, m, " "); print m[1] }' "$solutions")
      echo "position fen $fen - - 0 1"
      echo "d"
      echo "go perft 1"
      echo "position fen $fen - - 0 1 moves $(to_fairy "$first")"
      echo "d"
    done < <(sqlite3 "$db" "select _id, fen from tablefen$t order by _id")
    echo "isready"
    echo "quit"
  } >"$commands"
  "$fairy" <"$commands" 2>/dev/null | awk -v title="$title" '
    function pieces(fen) { f = fen; sub(/ .*/, "", f); return gsub(/[A-Za-z]/, "", f) }
    /^Fen:/ { if (++fens % 2) start = substr($0, 6); else after = substr($0, 6) }
    /^Checkers:/ { if (fens % 2) inCheck += NF > 1; else quiet += NF == 1 && pieces(start) == pieces(after) }
    /^Nodes searched:/ { n++; one += $3 == 1; few += $3 <= 3; under8 += $3 < 8 }
    END { printf "| \"%s\" | %d | %d | %d | %d | %d | %d |\n", title, n, one, few, under8, inCheck, quiet }'
  rm -f "$commands"
done
