#!/usr/bin/env bash
# Speed of the working tree's engine against a baseline commit on the same
# machine in the same run: `bench` (the search) and `go perft 5` from the start
# position, the two programs run alternately so that a change of load touches
# both alike. Prints each run, the medians, their ratio and both signatures.
#   bench/engine-speed.sh [baseline-commit]     (default: the commit before the speed-up work)
#   ROUNDS (default 5), JOBS (build jobs, default 6), BUILD (default build),
#   BASE (folder for the baseline's source and build, default $BUILD/speed-base)
set -euo pipefail
cd "$(dirname "$0")/.."
baseline=${1:-a49f7b8}
rounds=${ROUNDS:-5}
jobs=${JOBS:-6}
build=${BUILD:-build}
base=${BASE:-$build/speed-base}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

echo "baseline $(git log -1 --format='%h %s' "$baseline^{commit}")"
old=$(JOBS=$jobs BASE=$base bench/baseline-engine.sh "$baseline")
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs" --target zeroduz-engine >/dev/null
new=$build/zeroduz-engine

# "nodes speed" of one run.
run_bench() { "$1" bench | awk '/^Nodes searched/ {n=$3} /^Nodes\/second/ {s=$2} END {print n, s}'; }
run_perft() {
  printf 'position startpos\ngo perft 5\n' | "$1" |
    awk '/^Nodes searched/ {n=$3} /perft time/ {s=$7} END {print n, s}'
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2 ? v[(NR+1)/2] : int((v[NR/2]+v[NR/2+1])/2))}'; }

for test in bench perft; do
  unit=nodes/s
  [ "$test" = perft ] && unit=leaves/s
  echo
  printf '%-6s %5s %14s %14s %7s\n' "$test" round "baseline $unit" "new $unit" ratio
  : >"$base/$test.old"
  : >"$base/$test.new"
  for round in $(seq "$rounds"); do
    read -r oldCount oldSpeed <<<"$(run_"$test" "$old")"
    read -r newCount newSpeed <<<"$(run_"$test" "$new")"
    echo "$oldSpeed" >>"$base/$test.old"
    echo "$newSpeed" >>"$base/$test.new"
    printf '%-6s %5s %14s %14s %7s\n' "$test" "$round" "$oldSpeed" "$newSpeed" \
      "$(awk -v a="$newSpeed" -v b="$oldSpeed" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')"
  done
  oldMedian=$(median <"$base/$test.old")
  newMedian=$(median <"$base/$test.new")
  printf '%-6s %5s %14s %14s %7s\n' "$test" median "$oldMedian" "$newMedian" \
    "$(awk -v a="$newMedian" -v b="$oldMedian" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')"
  echo "$test count: baseline $oldCount, new $newCount$([ "$oldCount" = "$newCount" ] && echo " (same)")"
done
