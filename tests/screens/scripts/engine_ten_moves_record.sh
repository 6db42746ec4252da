# After ten moves against an engine that answered every time: twenty moves in the
# record, Black named after the engine with no one taking over, no engine left.
BLACK="$(sed 's/[.[*^$]/\\&/g' "$ARTIFACTS/engine-pids.name") (1 秒)" MIN_PLIES=20 source "$(dirname "$0")/engine_record.sh"
