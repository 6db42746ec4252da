#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments are passed
# on to the game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/zeroduz "$@"
