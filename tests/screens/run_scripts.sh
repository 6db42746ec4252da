#!/usr/bin/env bash
# Runs the game headless through one or more steps in a fresh writable directory,
# as a new player would: each *.txt step is a driver script (one start of the app),
# each *.sh step a shell snippet run between starts with DATA_DIR set (for example
# to change the puzzle database). Screenshots land in the artifacts directory.
#   run_scripts.sh ZERODUZ ARTIFACTS_DIR STEP...
set -euo pipefail
game=$1
artifacts=$2
shift 2
mkdir -p "$artifacts"
data=$(mktemp -d /tmp/zeroduz-script-XXXXXX)
trap 'rm -rf "$data"' EXIT
export DATA_DIR=$data SDL_AUDIODRIVER=dummy
for step in "$@"; do
  case "$step" in
    *.sh) bash "$step" ;;
    *) (cd "$artifacts" && "$game" --headless --script "$step" --data-dir "$data" --card-dir "$data/card") ;;
  esac
done
