#!/usr/bin/env bash
# The depth each game level completes within its one second of processor time,
# on the bench positions: for every level of Resources/original.xml (its depth
# limit; the top level's strong search has none but its second), every
# position of tools/engine/Bench.cpp is searched as the game does (setoption
# Level, no book), and the last completed iteration is counted.
# Prints per level the mean, lowest and highest depth and how many positions
# stopped at the level's limit, for each engine given (default build/zeroduz-engine).
#   bench/level-depths.sh [engine ...]
set -euo pipefail
cd "$(dirname "$0")/.."
engines=("$@")
[ ${#engines[@]} -gt 0 ] || engines=(build/zeroduz-engine)
for engine in "${engines[@]}"; do
  [ -x "$engine" ] || { echo "no engine at $engine"; exit 1; }
done

mapfile -t levels < <(sed -n 's/.*<ai_level_\([0-9]*\) value="\([0-9]*\)".*/\1 \2/p' Resources/original.xml)
mapfile -t fens < <(sed -n '/kBenchPositions\[\] = {/,/^};/s/^ *"\([^"]*\)",$/\1/p' tools/engine/Bench.cpp)
[ ${#levels[@]} -gt 0 ] && [ ${#fens[@]} -gt 0 ] || { echo "levels or positions not found"; exit 1; }

# Depth completed by one search: the last "info depth" before "bestmove".
search_depth() {  # engine level fen
  local engine=$1 level=$2 fen=$3 line completed=0
  coproc ENGINE { "$engine"; }
  printf 'setoption name OwnBook value false\nsetoption name Level value %s\nposition fen %s\ngo\n' \
    "$level" "$fen" >&"${ENGINE[1]}"
  while read -r line <&"${ENGINE[0]}"; do
    case $line in
      "info depth "*) completed=$(awk '{print $3}' <<<"$line") ;;
      bestmove*) break ;;
    esac
  done
  echo quit >&"${ENGINE[1]}"
  wait "$ENGINE_PID" 2>/dev/null || true
  echo "$completed"
}

printf '%-6s %-6s' level limit
for engine in "${engines[@]}"; do printf ' | %-30s' "$engine (mean min max at-limit)"; done
echo
for entry in "${levels[@]}"; do
  read -r level depth <<<"$entry"
  [ "$entry" = "${levels[-1]}" ] && depth=64
  declare -A sum=() low=() high=() full=()
  # The engines take turns position by position, so a change of load touches all alike.
  for fen in "${fens[@]}"; do
    for i in "${!engines[@]}"; do
      d=$(search_depth "${engines[$i]}" "$level" "$fen")
      sum[$i]=$(( ${sum[$i]:-0} + d ))
      low[$i]=$(( d < ${low[$i]:-99} ? d : ${low[$i]:-99} ))
      high[$i]=$(( d > ${high[$i]:-0} ? d : ${high[$i]:-0} ))
      full[$i]=$(( ${full[$i]:-0} + (d >= depth ? 1 : 0) ))
    done
  done
  printf '%-6s %-6s' "$level" "$depth"
  for i in "${!engines[@]}"; do
    printf ' | %-30s' "$(awk -v s="${sum[$i]}" -v n="${#fens[@]}" 'BEGIN {printf "%.2f", s / n}') ${low[$i]} ${high[$i]} ${full[$i]}/${#fens[@]}"
  done
  echo
  unset sum low high full
done
