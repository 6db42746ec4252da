# After ten moves against an engine that answered every time: twenty moves in the
# record, Black named after the engine with no one taking over, no engine left.
set -euo pipefail
record=$DATA_DIR/TempZERoduz.pgn
text=$(iconv -f GB18030 -t UTF-8 "$record")
echo "$text" | grep -qF "[Black \"$(cat "$ARTIFACTS/engine-pids.name") (1 秒)\"]" || { echo "$text"; exit 1; }
plies=$("$BUILD_DIR/zeroduz-pgn" show "$record" | sed -n 's/^Moves: //p')
[ "$plies" -ge 20 ] || { echo "only $plies plies"; "$BUILD_DIR/zeroduz-pgn" show "$record"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/engine_no_engine_left.sh"
