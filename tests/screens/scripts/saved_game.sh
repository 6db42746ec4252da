# A saved game of ten moves (in coordinates) in the record folder.
set -euo pipefail
mkdir -p "$DATA_DIR/card/棋谱"
cp "$(dirname "$0")/../../data/record/iccs.pgn" "$DATA_DIR/card/棋谱/对局.pgn"
