# Before a run that starts engines from the screens: no engine noted yet.
: >"$ARTIFACTS/engine-pids"
