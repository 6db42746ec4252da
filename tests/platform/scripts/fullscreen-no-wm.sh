#!/bin/sh
# F11 on a bare X server (Xvfb, no window manager), where no one takes the window
# to full screen: the first press makes the window itself cover the display, the
# second brings it back to its size and place, and each time the drawing (the
# screenshot) is as large as the X server says the window is.
# Exits 77 (skipped) when xvfb-run or xwininfo is not installed.
demo=$1
if [ "${2:-}" != inside ]; then
    command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
    command -v xwininfo >/dev/null 2>&1 || { echo "xwininfo missing: skipped"; exit 77; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \
        SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" sh "$0" "$demo" inside
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Width and height of a PNG (the IHDR chunk's first eight bytes).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
# The window's geometry as the X server has it, "WxH+X+Y".
geometry() {
    xwininfo -name "ZERoduz platform demo" 2>/dev/null |
        awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
             END{if (w) print w "x" h "+" x "+" y}'
}
# Polls the geometry until it reads `want` (a pattern), up to five seconds; prints the last reading.
wait_for() {
    for _ in $(seq 50); do
        seen=$(geometry)
        case "$seen" in $1) break ;; esac
        sleep 0.1
    done
    echo "$seen"
}

# Each state is held for seconds of real frames, for the X server to be asked.
cat >"$work/toggle.txt" <<SCRIPT
measure-cpu 3
keyboard f11
screenshot $work/full.png
measure-cpu 3
keyboard f11
screenshot $work/back.png
measure-cpu 3
quit
SCRIPT
"$demo" --size 480x720 --data-dir "$work/data" --script "$work/toggle.txt" >"$work/log" 2>&1 &
game=$!
before=$(wait_for "480x720+*")
full=$(wait_for "1280x1024+0+0")
back=$(wait_for "$before")
wait $game || { cat "$work/log"; fail "the demo's script failed"; }
case "$before" in 480x720+*) ;; *) fail "the window opened as $before" ;; esac
[ "$full" = 1280x1024+0+0 ] || fail "full screen: the window is $full"
[ "$(png_size "$work/full.png")" = 1280x1024 ] || fail "full screen: the drawing is $(png_size "$work/full.png")"
[ "$back" = "$before" ] || fail "after the second F11 the window is $back, not $before"
[ "$(png_size "$work/back.png")" = 480x720 ] || fail "after the second F11 the drawing is $(png_size "$work/back.png")"
echo "F11 without a window manager: $before, $full, $back"
