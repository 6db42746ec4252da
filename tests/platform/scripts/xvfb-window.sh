#!/bin/sh
# Opens the demo in a real X11 window under Xvfb, draws real frames, runs the
# window script (drawing, a tap, a read-back screenshot), then runs the frame
# loop for 30 frames and checks that both runs closed cleanly.
# Exits 77 (skipped) when xvfb-run is not installed.
demo=$1
data=$2
script=$3
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
# The X server and GL driver libraries keep allocations until exit; the leak
# check of the layer itself is the offscreen lifecycle test.
run() {
    xvfb-run -a -s "-screen 0 800x1000x24" env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$demo" --size 480x720 --data-dir "$data" "$@"
}
run --script "$script" && run --frames 30
