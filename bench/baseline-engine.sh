#!/usr/bin/env bash
# Builds the engine of a baseline commit beside the working tree and prints the
# path of its binary: the commit's tree is exported (not checked out) into
# $BASE/src and built in $BASE/build, once per commit. Used by the scripts that
# compare the working tree's engine with an older one.
#   bench/baseline-engine.sh COMMIT      JOBS (default 6), BASE (default build/speed-base)
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "$1^{commit}")
jobs=${JOBS:-6}
base=${BASE:-build/speed-base}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ "$(cat "$base/commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$base"
  mkdir -p "$base/src"
  git archive "$commit" | tar -x -C "$base/src"
  echo "$commit" >"$base/commit"
fi
cmake -S "$base/src" -B "$base/build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$base/build" -j"$jobs" --target zeroduz-engine >/dev/null
echo "$base/build/zeroduz-engine"
