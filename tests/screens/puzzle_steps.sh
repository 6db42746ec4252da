#!/usr/bin/env bash
# Prints driver steps about a puzzle of the shipped database, read at run time so
# that no script carries a puzzle's moves or texts:
#   puzzle_steps.sh solution TABLE ID red   taps of a one-move solution against the
#                                           computer (the screen shows nothing while
#                                           the computer thinks, so a script cannot
#                                           wait for its replies)
#   puzzle_steps.sh solution TABLE ID all   taps of every move, Red's and Black's, as
#                                           two people play it
#   puzzle_steps.sh title TABLE ID          a check that the level's title is shown
#   puzzle_steps.sh not-title TABLE ID      a check that it is not
# ID "last" stands for the last level of the table.
# Solutions come from tools/puzzles/solutions.tsv, which must hold the same position
# as the database. The taps are tap-square steps: the driver finds the squares where
# the board shows them, in either layout.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
db=$root/Resources/db/chess.db
kind=$1 table=$2 id=$3
case "$table" in tablefen1 | tablefen2 | tablefen3) ;; *) echo "puzzle_steps.sh: no table $table" >&2; exit 1 ;; esac
[ "$id" = last ] && id=$(sqlite3 "$db" "select max(_id) from $table")
[[ $id =~ ^[0-9]+$ ]] || { echo "puzzle_steps.sh: level '$id' is not a number" >&2; exit 1; }

case "$kind" in
  title | not-title)
    check=assert-visible
    [ "$kind" = not-title ] && check=assert-not-visible
    echo "$check \"$(sqlite3 "$db" "select title from $table where _id=$id")\""
    exit 0
    ;;
esac

mode=$4
line=$(awk -F'\t' -v t="$table" -v i="$id" '$1 == t && $2 == i' "$root/tools/puzzles/solutions.tsv")
if [ -z "$line" ]; then
  echo "puzzle_steps.sh: no solution for $table level $id" >&2
  exit 1
fi
fen=$(printf '%s' "$line" | cut -f4)
shipped=$(sqlite3 "$db" "select fen from $table where _id=$id")
if [ "$shipped" != "$fen" ]; then
  echo "puzzle_steps.sh: $table level $id is '$shipped' in the database, '$fen' in solutions.tsv" >&2
  exit 1
fi
read -r -a plies <<<"$(printf '%s' "$line" | cut -f5)"
if [ "$mode" = red ] && [ "${#plies[@]}" -ne 1 ]; then
  echo "puzzle_steps.sh: $table level $id takes ${#plies[@]} plies; 'red' plays one-move solutions" >&2
  exit 1
fi
for move in "${plies[@]}"; do
  echo "# $move"
  echo "tap-square ${move:0:2}"
  echo "tap-square ${move:2:2}"
  # The piece slides before the next touch.
  echo "wait 0.6"
done
