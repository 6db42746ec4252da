#!/bin/sh
# A real window under Xvfb remembers its size: the first run resizes it and
# quits, the second opens at that size (its screenshot has it), a third is
# asked for full screen and comes back in it; --size still wins; a window
# turned wider than tall comes back so (in its landscape shape). The stored
# size lives in the data folder, never the real home.
# Exits 77 (skipped) when xvfb-run is not installed.
demo=$1
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {
    xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \
        SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$demo" --data-dir "$work/data" "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "run $*"; }
}
# Width and height of a PNG (the IHDR chunk's first eight bytes).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

printf 'wait 0.5\nresize 700 1000\nwait 0.5\nquit\n' >"$work/resize.txt"
printf 'wait 0.5\nscreenshot %s\nquit\n' "$work/shot.png" >"$work/shot.txt"
printf 'wait 0.5\nfullscreen on\nwait 0.5\nquit\n' >"$work/full.txt"

run --script "$work/resize.txt"
run --script "$work/shot.txt"
[ "$(png_size "$work/shot.png")" = 700x1000 ] || fail "reopened at $(png_size "$work/shot.png")"
run --size 500x750 --script "$work/shot.txt"
[ "$(png_size "$work/shot.png")" = 500x750 ] || fail "--size gave $(png_size "$work/shot.png")"
run --script "$work/full.txt"
run --script "$work/shot.txt"
[ "$(png_size "$work/shot.png")" = 1280x1024 ] || fail "not full screen again: $(png_size "$work/shot.png")"
printf 'wait 0.5\nfullscreen off\nresize 1000 640\nwait 0.5\nquit\n' >"$work/wide.txt"
run --script "$work/wide.txt"
run --script "$work/shot.txt"
[ "$(png_size "$work/shot.png")" = 1000x640 ] || fail "the wide window reopened at $(png_size "$work/shot.png")"
echo "window size kept between runs"
