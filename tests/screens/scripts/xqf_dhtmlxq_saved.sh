# Each record, saved again by the game, is a PGN file that zeroduz-pgn reads to
# the final position of the original game.
set -euo pipefail
folder="$DATA_DIR/card/棋谱"
pgn="$BUILD_DIR/zeroduz-pgn"
original="$(dirname "$0")/../../data/pgn/chinese_gb2312_crlf.pgn"
expected=$("$pgn" show "$original" | grep '^Final FEN: ')
for saved in 名局副本 网页副本 粘贴副本; do
  file="$folder/$saved.pgn"
  head -c 22 "$file" | grep -q '^\[Game "Chinese Chess"\]' || { echo "$saved: not written as PGN" >&2; exit 1; }
  "$pgn" show "$file" > "$ARTIFACTS/$saved.txt"
  grep -qx 'Moves: 25' "$ARTIFACTS/$saved.txt" || { echo "$saved: not all moves" >&2; exit 1; }
  actual=$(grep '^Final FEN: ' "$ARTIFACTS/$saved.txt")
  [ "$actual" = "$expected" ] || { echo "$saved: $actual, not $expected" >&2; exit 1; }
done
# The pasted text was kept in the data folder only; the record folder holds what it held, and the copies.
[ -f "$DATA_DIR/PastedRecord.txt" ]
[ -f "$folder/名局.XQF" ] && [ -f "$folder/网页棋谱.txt" ] && [ -f "$folder/笔记.txt" ]
