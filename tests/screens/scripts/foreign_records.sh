# Records other programs made (GB2312 Chinese, WXF, coordinates) in a sub-folder of
# the record folder, and a five-move game for the move list.
set -euo pipefail
folder="$DATA_DIR/card/棋谱/外来"
mkdir -p "$folder"
cp "$(dirname "$0")/../../data/record/"*.pgn "$folder/"
printf '[Black "棋手"]\n 1. 炮二平五 马８进７\n 2. 马二进三 车９平８\n 3. 车一平二\n' | iconv -f UTF-8 -t GB2312 > "$folder/五步.pgn"
