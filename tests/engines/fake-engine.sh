#!/bin/sh
# A pretend UCI engine for the tests. It opens a session, offers a strength
# option and answers the quick trial search ("go depth 1") with the central
# cannon, as an engine being recognised would; asked to think for real it
# misbehaves as the name it is started by says:
#   fake-hangs    stops reading and answering, "quit" included
#   fake-exits    exits
#   fake-garbage  prints nonsense, then a "bestmove" that is no move
#   fake-illegal  plays a king five points up the file, never a legal move
# Started by the game in a script test, it appends its process id to
# $ARTIFACTS/engine-pids (the scripts check that it is gone afterwards).
mode=${0##*/}
[ -n "${ARTIFACTS:-}" ] && echo $$ >>"$ARTIFACTS/engine-pids"
while read -r line; do
    case $line in
    uci)
        echo "id name Fake ${mode#fake-}"
        echo "option name Skill Level type spin default 10 min 0 max 20"
        echo "uciok"
        ;;
    isready) echo "readyok" ;;
    "go depth 1") echo "bestmove h2e2" ;;
    go*)
        case $mode in
        fake-hangs) exec sleep 100000 ;;
        fake-exits) exit 3 ;;
        fake-garbage)
            echo "%%% 0xDEADBEEF ~~~ ??"
            echo "bestmove zz99"
            ;;
        fake-illegal)
            echo "info depth 1 score cp 12 pv e0e5"
            echo "bestmove e0e5"
            ;;
        esac
        ;;
    quit) exit 0 ;;
    esac
done
