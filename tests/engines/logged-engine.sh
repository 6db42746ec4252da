#!/bin/sh
# A Debian engine as the game starts it, its process id noted first: started as
# logged-NAME it appends its id to $FAKE_ENGINE_PIDS and becomes /usr/games/NAME
# (the same process), so a test can tell afterwards whether it is gone.
[ -n "${FAKE_ENGINE_PIDS:-}" ] && echo $$ >>"$FAKE_ENGINE_PIDS"
exec "/usr/games/${0##*/logged-}"
