# The temporary record holds the four moves kept, the saved file still all ten.
set -euo pipefail
pgn="$BUILD_DIR/zeroduz-pgn"
"$pgn" show "$DATA_DIR/TempZERoduz.pgn" | grep -qx "Moves: 4"
"$pgn" show "$DATA_DIR/card/棋谱/对局.pgn" | grep -qx "Moves: 10"
