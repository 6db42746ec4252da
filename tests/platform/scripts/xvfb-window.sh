#!/bin/sh
# Opens the demo in a real X11 window under Xvfb for a few frames, then checks
# that it closed cleanly. Exits 77 (skipped) when xvfb-run is not installed.
demo=$1
data=$2
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
exec xvfb-run -a -s "-screen 0 800x1000x24" env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$demo" --frames 30 --size 480x720 --data-dir "$data"
