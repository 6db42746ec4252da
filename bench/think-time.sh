#!/usr/bin/env bash
# How long the computer thinks a move: the top level (level 9 as the game
# plays it: the strong search in its second) and the custom level at 5 s on the
# 21 bench positions of tools/engine/Bench.cpp and the 20 middle games of
# bench/middle-games.fen, searched in turn by one engine as the moves of a game
# (no book). Prints each move's processor time of the search thread and its
# real time, then per level the longest and the mean processor time (the top
# and the custom level spend more on unsettled moves and less on settled ones,
# their mean staying within the think time). On a machine too busy to give the
# search its processor time the real-time ceiling (twice the think time) ends
# moves early; the real times show it.
#   bench/think-time.sh [engine]   (default build/zeroduz-engine)
#   LEVELS (default "top custom")
set -euo pipefail
cd "$(dirname "$0")/.."
engine=${1:-build/zeroduz-engine}
[ -x "$engine" ] || { echo "no engine at $engine (cmake --build build)"; exit 1; }
mapfile -t fens < <(sed -n '/kBenchPositions\[\] = {/,/^};/s/^ *"\([^"]*\)",$/\1/p' tools/engine/Bench.cpp
                    grep -v '^#' bench/middle-games.fen)
[ ${#fens[@]} -gt 0 ] || { echo "positions not found"; exit 1; }

# One engine for all the moves of a level, as in a game: "cpu real" a move.
think() {  # level ms
  local line
  coproc ENGINE { "$engine"; }
  printf 'setoption name Level value %s\nsetoption name TimeLimitMs value %s\n' "$1" "$2" >&"${ENGINE[1]}"
  printf 'setoption name OwnBook value false\nsetoption name ReportTimes value true\nucinewgame\n' >&"${ENGINE[1]}"
  for fen in "${fens[@]}"; do
    printf 'position fen %s\ngo\n' "$fen" >&"${ENGINE[1]}"
    while read -r line <&"${ENGINE[0]}"; do
      case $line in
        "info string search time "*) sed 's/^info string search time \([0-9]*\) ms processor, \([0-9]*\) ms real$/\1 \2/' <<<"$line" ;;
        bestmove*) break ;;
      esac
    done
  done
  echo quit >&"${ENGINE[1]}"
  wait "$ENGINE_PID" 2>/dev/null || true
}

for level in ${LEVELS:-top custom}; do
  case $level in
    top) number=9 ms=1000 ;;
    custom) number=10 ms=5000 ;;
    *) echo "unknown level $level (top or custom)"; exit 2 ;;
  esac
  echo "$level level: level $number, $ms ms"
  mapfile -t times < <(think "$number" "$ms")
  i=0 sum=0 longest=0 cut=0
  for fen in "${fens[@]}"; do
    read -r cpu real <<<"${times[$i]}"
    i=$((i + 1))
    printf '  %2d  %5d ms processor  %5d ms real  %s\n' "$i" "$cpu" "$real" "$fen"
    sum=$((sum + cpu))
    [ "$cpu" -gt "$longest" ] && longest=$cpu
    [ "$real" -ge $((2 * ms)) ] && cut=$((cut + 1))
  done
  awk -v level="$level" -v ms="$ms" -v n="$i" -v sum="$sum" -v longest="$longest" -v cut="$cut" 'BEGIN {
    printf "%s: %d moves, longest %d ms processor (%.2f of the think time), mean %.0f ms (%.2f); %d cut by the real-time ceiling\n",
           level, n, longest, longest / ms, sum / n, sum / n / ms, cut }'
done
