#!/usr/bin/env bash
# How long the computer thinks a move: the top level (the deepest level of
# Resources/original.xml, one second) and the custom level at 5 s (the full
# depth) on the 21 bench positions of tools/engine/Bench.cpp and the 20 middle
# games of bench/middle-games.fen, no book, one search at a time. Prints each
# move's processor time of the search thread and its real time, then per level
# the longest and the mean processor time. On a machine too busy to give the
# search its processor time the real-time ceiling (twice the think time) ends
# moves early; the real times show it.
#   bench/think-time.sh [engine]   (default build/zeroduz-engine)
#   LEVELS (default "top custom")
set -euo pipefail
cd "$(dirname "$0")/.."
engine=${1:-build/zeroduz-engine}
[ -x "$engine" ] || { echo "no engine at $engine (cmake --build build)"; exit 1; }
top=$(sed -n 's/.*<ai_level_\([0-9]*\) value="\([0-9]*\)".*/\1 \2/p' Resources/original.xml | sort -n | tail -n 1 | cut -d' ' -f2)
mapfile -t fens < <(sed -n '/kBenchPositions\[\] = {/,/^};/s/^ *"\([^"]*\)",$/\1/p' tools/engine/Bench.cpp
                    grep -v '^#' bench/middle-games.fen)
[ -n "$top" ] && [ ${#fens[@]} -gt 0 ] || { echo "levels or positions not found"; exit 1; }

think() {  # depth ms fen -> "cpu real"
  printf 'setoption name OwnBook value false\nsetoption name ReportTimes value true\nsetoption name Depth value %s\nsetoption name TimeLimitMs value %s\nposition fen %s\ngo\n' \
    "$1" "$2" "$3" | "$engine" | sed -n 's/^info string search time \([0-9]*\) ms processor, \([0-9]*\) ms real$/\1 \2/p'
}

for level in ${LEVELS:-top custom}; do
  case $level in
    top) depth=$top ms=1000 ;;
    custom) depth=64 ms=5000 ;;
    *) echo "unknown level $level (top or custom)"; exit 2 ;;
  esac
  echo "$level level: depth $depth, $ms ms"
  i=0 sum=0 longest=0 cut=0
  for fen in "${fens[@]}"; do
    i=$((i + 1))
    read -r cpu real <<<"$(think "$depth" "$ms" "$fen")"
    printf '  %2d  %5d ms processor  %5d ms real  %s\n' "$i" "$cpu" "$real" "$fen"
    sum=$((sum + cpu))
    [ "$cpu" -gt "$longest" ] && longest=$cpu
    [ "$real" -ge $((2 * ms)) ] && cut=$((cut + 1))
  done
  awk -v level="$level" -v ms="$ms" -v n="$i" -v sum="$sum" -v longest="$longest" -v cut="$cut" 'BEGIN {
    printf "%s: %d moves, longest %d ms processor (%.2f of the think time), mean %.0f ms (%.2f); %d cut by the real-time ceiling\n",
           level, n, longest, longest / ms, sum / n, sum / n / ms, cut }'
done
