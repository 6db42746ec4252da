# A quiet game with one planted blunder (Black's 4th move leaves a rook to
# Red's cannon) in the record folder.
set -euo pipefail
mkdir -p "$DATA_DIR/card/棋谱"
cp "$(dirname "$0")/../../data/pgn/planted_blunder.pgn" "$DATA_DIR/card/棋谱/对局.pgn"
