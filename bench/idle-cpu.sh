#!/usr/bin/env bash
# Processor time of an idle game screen, and of one whose engine is searching,
# over 30 s of the real frame loop each: once on SDL's offscreen driver with the
# software renderer (--headless) and once in a real X11 window under Xvfb. The
# game's own `measure-cpu` script step prints the main thread's and the whole
# process's share of a core and how many of the frames were drawn.
#   bench/idle-cpu.sh [path/to/zeroduz]     (default build/zeroduz)
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/zeroduz}")
here=$PWD/bench/idle
export SDL_AUDIODRIVER=dummy
run() {  # run LABEL SCRIPT GAME_FLAG [LAUNCHER...]
  local label=$1 script=$2 flag=$3; shift 3
  local data; data=$(mktemp -d)
  printf '%-32s ' "$label:"
  (cd "$data" && "$@" "$game" $flag --script "$here/$script" --data-dir "$data" --card-dir "$data/card" |
     grep '^cpu over')
  rm -rf "$data"
}
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
run "idle, offscreen" idle_game.txt --headless env
run "engine searching, offscreen" thinking_game.txt --headless env
if command -v xvfb-run >/dev/null; then
  run "idle, X11 window" idle_game.txt "--size 640x960" "${xvfb[@]}"
  run "engine searching, X11 window" thinking_game.txt "--size 640x960" "${xvfb[@]}"
fi
