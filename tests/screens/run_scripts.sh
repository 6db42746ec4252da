#!/usr/bin/env bash
# Runs the game headless through one or more steps in a fresh writable directory,
# as a new player would: each *.txt step is a driver script (one start of the app),
# each *.sh step a shell snippet run between starts with DATA_DIR and BUILD_DIR set
# (for example to change the puzzle database, or to start the game itself as $GAME
# under a limit; ARTIFACTS names the directory where the screenshots land, BUILD_DIR
# the one holding the game and its other programs).
# A driver line "puzzle ..." is replaced by the steps puzzle_steps.sh prints for it
# (the taps of a puzzle's recorded solution, a check of its title), so no script
# carries a puzzle's moves or texts; @ENGINES@ stands for the folder of the test
# engines (tests/engines), so that a script can type their paths.
# ZERODUZ_SIZE=WxH, when set, opens the window at that size.
#   run_scripts.sh ZERODUZ ARTIFACTS_DIR STEP...
set -euo pipefail
game=$1
artifacts=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$artifacts"
data=$(mktemp -d /tmp/zeroduz-script-XXXXXX)
expanded=$(mktemp -d /tmp/zeroduz-steps-XXXXXX)
trap 'rm -rf "$data" "$expanded"' EXIT
export DATA_DIR=$data GAME=$game ARTIFACTS=$artifacts SDL_AUDIODRIVER=dummy BUILD_DIR=$(cd "$(dirname "$game")" && pwd)

engines=$(cd "$here/../engines" && pwd)

expand() {  # expand SCRIPT: the script with its puzzle lines replaced by their steps
  local line words
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == puzzle\ * ]]; then
      read -r -a words <<<"$line"
      "$here/puzzle_steps.sh" "${words[@]:1}"
    else
      printf '%s\n' "${line//@ENGINES@/$engines}"
    fi
  done <"$1"
}

for step in "$@"; do
  case "$step" in
    *.sh) bash "$step" ;;
    *)
      script=$step
      if grep -q -e '^puzzle ' -e '@ENGINES@' "$step"; then
        script=$expanded/$(basename "$step")
        expand "$step" >"$script"
      fi
      size=()
      [ -n "${ZERODUZ_SIZE:-}" ] && size=(--size "$ZERODUZ_SIZE")
      (cd "$artifacts" && "$game" --headless --script "$script" --data-dir "$data" --card-dir "$data/card" "${size[@]}")
      ;;
  esac
done
