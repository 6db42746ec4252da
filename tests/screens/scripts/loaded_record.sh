# The loaded game is the one the screen keeps; the deleted file is gone, the others stay.
set -euo pipefail
folder="$DATA_DIR/card/棋谱"
[ ! -e "$folder/这是一个名字非常非常长的棋谱文件用来看它是否被截断显示.pgn" ]
[ -f "$folder/象棋练习.pgn" ] && [ -f "$folder/子目录/练习副本.pgn" ]
pgn="$BUILD_DIR/zeroduz-pgn"
[ "$("$pgn" show "$DATA_DIR/TempZERoduz.pgn" | grep '^Final FEN: ')" = "$("$pgn" show "$folder/象棋练习.pgn" | grep '^Final FEN: ')" ]
