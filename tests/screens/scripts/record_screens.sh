# Folders and records to look at every record screen with: a long file name, a
# deep path and a ten-move game.
set -euo pipefail
folder="$DATA_DIR/card/棋谱"
deep="$folder/第一层的文件夹/第二层的文件夹/第三层的文件夹/第四层的文件夹"
mkdir -p "$deep"
cp "$(dirname "$0")/../../data/record/gb2312_chinese.pgn" "$folder/这是一个名字非常非常长的棋谱文件用来看它是否被截断显示.pgn"
cp "$(dirname "$0")/../../data/record/wxf.pgn" "$deep/深处的一局.pgn"
