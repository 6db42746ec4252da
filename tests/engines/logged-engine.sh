#!/bin/sh
# A Debian engine as the game starts it, its process id noted first: started as
# logged-NAME it appends its id to $ARTIFACTS/engine-pids (in a script test) and
# becomes /usr/games/NAME (the same process), so a test can tell afterwards
# whether it is gone.
[ -n "${ARTIFACTS:-}" ] && echo $$ >>"$ARTIFACTS/engine-pids"
exec "/usr/games/${0##*/logged-}"
