#!/usr/bin/env bash
# Speed of our search next to Fairy-Stockfish's on the same positions in the
# same run: nodes per second and the depth each reaches in one second, from the
# start position and from a middle game, with the ratios; then our bench total.
#   bench/engine-vs-fsf.sh [build-dir]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ours=$build/zeroduz-engine
fsf=${FSF:-/usr/games/fairy-stockfish}
[ -x "$ours" ] || { echo "build $ours first (cmake --build $build)"; exit 1; }
[ -x "$fsf" ] || { echo "Fairy-Stockfish not found at $fsf"; exit 1; }

declare -A positions=(
  [start]="rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"
  [middle]="r2ak1b1r/4aR3/1R2bcn2/p3p1C2/3n2c1p/9/P1N1P3P/2C1B3N/9/3AKAB2 w"
)

# One-second search: prints the deepest iteration finished within the second
# (the clock is read after each iteration, so the last one may end later) and the speed.
ours_second() {
  printf 'setoption name OwnBook value false\nsetoption name Depth value 64\nsetoption name TimeLimitMs value 1000\nposition fen %s\ngo\n' "$1" \
    | "$ours" | awk '/^info depth/ {t=0; for (i=1;i<=NF;i++) {if ($i=="nps") n=$(i+1); if ($i=="time") t=$(i+1)}
                                    if (t <= 1000) d=$3} END {print d, n}'
}
fsf_second() {
  { printf 'uci\nsetoption name UCI_Variant value xiangqi\nsetoption name Threads value 1\nisready\nposition fen %s - - 0 1\ngo movetime 1000\n' "$1"
    sleep 1.5; echo quit; } \
    | "$fsf" | awk '/^info depth/ && / nps / {d=$3; for (i=1;i<=NF;i++) if ($i=="nps") n=$(i+1)} END {print d, n}'
}

printf '%-8s %14s %14s %8s %10s %10s\n' position "our nps" "fsf nps" ratio "our depth" "fsf depth"
for name in start middle; do
  read -r od on <<<"$(ours_second "${positions[$name]}")"
  read -r fd fn <<<"$(fsf_second "${positions[$name]}")"
  ratio=$(awk -v a="$on" -v b="$fn" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')
  printf '%-8s %14s %14s %8s %10s %10s\n' "$name" "$on" "$fn" "$ratio" "$od" "$fd"
done
echo
"$ours" bench | tail -n 2
