#!/usr/bin/env bash
# The game killed (SIGKILL) at random moments, 500 times each (or N): while it resets a
# level list and saves its settings and its game record, and during a start that
# upgrades the puzzle database. Prints the tally of each: how many kills left which
# state, and how many left a file mixed or a state the next start lost.
#   bench/kill-harness.sh [N] [path/to/datamanager_test]   (default 500, build/datamanager_test)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-500}
test=${2:-build/datamanager_test}
ZERODUZ_KILL_RUNS=$runs "$test" --gtest_filter='KillTest.*' | grep -v '^\[\|^$\|^Note:\|^Running main'
