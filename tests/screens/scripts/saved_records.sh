# The two saved games: the dated name, the typed name, nothing else beside them;
# each reads back (with zeroduz-pgn) to the game on the board, whose final
# position Fairy-Stockfish confirms from the moves' coordinates. Then folders
# for browsing: a sub-folder, a file with a long name and a deep path.
set -euo pipefail
folder="$DATA_DIR/card/棋谱"
ls "$folder" | grep -Eqx '[0-9]{12} 棋手-电脑\.pgn'
[ -f "$folder/象棋练习.pgn" ]
[ "$(ls -A "$folder" | wc -l)" = 2 ]
pgn="$BUILD_DIR/zeroduz-pgn"
board=$("$pgn" show "$DATA_DIR/TempZERoduz.pgn" | grep '^Final FEN: ')
moves=$("$pgn" show "$DATA_DIR/TempZERoduz.pgn" | grep -E '^ +[0-9]+\. ' | grep -oE '\b[a-i][0-9][a-i][0-9]\b' | tr '\n' ' ')
[ "$(echo "$moves" | wc -w)" = 4 ]
oracle=$("$(dirname "$0")/../../pgn/fsf_final_fen.sh" "$moves")
[ "$board" = "Final FEN: $oracle" ] || { echo "board $board, Fairy-Stockfish $oracle"; exit 1; }
for f in "$folder"/*.pgn; do
  [ "$("$pgn" show "$f" | grep '^Final FEN: ')" = "$board" ] || { echo "$f: not the game on the board"; exit 1; }
  "$pgn" show "$f" | grep -qx 'Round: 2'
  "$pgn" show "$f" | grep -qx 'Black: 电脑(入门)'
done
mkdir -p "$folder/子目录/第二层的文件夹/第三层的文件夹/第四层的文件夹/第五层的文件夹"
cp "$folder/象棋练习.pgn" "$folder/子目录/练习副本.pgn"
cp "$folder/象棋练习.pgn" "$folder/子目录/第二层的文件夹/第三层的文件夹/第四层的文件夹/第五层的文件夹/深处.pgn"
cp "$folder/象棋练习.pgn" "$folder/这是一个名字非常非常长的棋谱文件用来看它是否被截断显示.pgn"
