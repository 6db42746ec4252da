#!/usr/bin/env bash
# Perft speed of build/zeroduz-engine next to Fairy-Stockfish's "go perft" on
# the same positions, one thread each, in the same run. Prints leaves per
# second for both and our rate as a multiple of Fairy-Stockfish's. Without
# Fairy-Stockfish it prints our rates only and says that it skipped the rest.
#   bench/perft_vs_fairy.sh [ENGINE]      (default build/zeroduz-engine)
#   FAIRY_STOCKFISH=/path/to/binary       (default /usr/games/fairy-stockfish)
set -euo pipefail
cd "$(dirname "$0")/.."
engine=${1:-build/zeroduz-engine}
fairy=${FAIRY_STOCKFISH:-/usr/games/fairy-stockfish}
[ -x "$engine" ] || { echo "no engine at $engine: build it first (cmake --build build)" >&2; exit 1; }
have_fairy=1
if [ ! -x "$fairy" ]; then
  have_fairy=0
  echo "Fairy-Stockfish not found at $fairy: skipping the comparison"
fi

# name|FEN|depth
positions=(
  "start|rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w|5"
  "central cannons|2bakab1r/9/r1n2c2n/4C1p2/p1p5p/4NcC2/P1P1P1P1P/4B4/4A4/RNB1KA1R1 w|5"
  "horse in the corner|3ak1b2/n3a4/4b4/2pcp1P1p/P8/4P4/8P/2C2R3/4C2rN/4K4 w|5"
  "rook and pawns|4kab2/4a4/9/5P2p/3PR4/9/1r6P/9/9/4K4 w|6"
)

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# run_perft BINARY PREAMBLE FEN DEPTH -> "nodes seconds"
run_perft() {
  local bin=$1 preamble=$2 fen=$3 depth=$4 start end nodes
  start=$(now)
  nodes=$(printf '%sposition fen %s\ngo perft %s\n' "$preamble" "$fen" "$depth" | "$bin" |
    sed -n 's/^Nodes searched: //p')
  end=$(now)
  echo "$nodes $(calc "$end - $start")"
}

printf '%-20s %5s %12s %14s %14s %7s\n' position depth leaves "ours/s" "fairy/s" ratio
total_ratio=0
count=0
for entry in "${positions[@]}"; do
  IFS='|' read -r name fen depth <<<"$entry"
  read -r ours_nodes ours_time < <(run_perft "$engine" "" "$fen" "$depth")
  ours_rate=$(calc "$ours_nodes / $ours_time")
  if ((have_fairy)); then
    read -r fairy_nodes fairy_time < <(run_perft "$fairy" $'uci\nsetoption name UCI_Variant value xiangqi\n' \
      "$fen" "$depth")
    [ "$fairy_nodes" = "$ours_nodes" ] || echo "warning: node counts differ on $name: $ours_nodes vs $fairy_nodes"
    fairy_rate=$(calc "$fairy_nodes / $fairy_time")
    ratio=$(calc "$ours_rate / $fairy_rate")
    total_ratio=$(calc "$total_ratio + $ratio")
    count=$((count + 1))
    printf '%-20s %5s %12s %14.0f %14.0f %6.2fx\n' "$name" "$depth" "$ours_nodes" "$ours_rate" "$fairy_rate" "$ratio"
  else
    printf '%-20s %5s %12s %14.0f %14s %7s\n' "$name" "$depth" "$ours_nodes" "$ours_rate" - -
  fi
done
if ((count > 0)); then
  printf 'mean ratio: %.2fx\n' "$(calc "$total_ratio / $count")"
fi
