# The set-up saved from the editor: its FEN tag and no moves; the game played
# from it: the same FEN tag and two moves; the temporary record is the set-up
# loaded last.
set -euo pipefail
folder="$DATA_DIR/card/棋谱"
pgn="$BUILD_DIR/zeroduz-pgn"
setup="3k5/9/9/4P4/9/9/9/1R7/9/4K4 w"
"$pgn" show "$folder/车兵残局.pgn" | grep -qx "FEN: $setup"
"$pgn" show "$folder/车兵残局.pgn" | grep -qx "Moves: 0"
game=车兵对局.pgn
"$pgn" show "$folder/$game" | grep -qx "FEN: $setup"
"$pgn" show "$folder/$game" | grep -qx "Moves: 2"
"$pgn" show "$folder/$game" | grep -E '^ +1\. ' | grep -q 'b2b9'
"$pgn" show "$DATA_DIR/TempZERoduz.pgn" | grep -qx "FEN: $setup"
