# The whole game against Fairy-Stockfish: the record has a result and names both
# players, and zeroduz-pgn replays it to the position Fairy-Stockfish reaches
# when given the same moves; no engine process is left.
set -euo pipefail
record=$DATA_DIR/TempZERoduz.pgn
cp "$record" "$ARTIFACTS/full_game.pgn"
text=$(iconv -f GB18030 -t UTF-8 "$record")
echo "$text" | grep -qF '[Black "Fairy-Stockfish 11.1 LB 64 (1 秒)"]' || { echo "$text"; exit 1; }
echo "$text" | grep -qF '[Red "电脑(特级大师)"]' || { echo "$text"; exit 1; }
echo "$text" | grep -q '\[Result "\(1-0\|0-1\|1/2-1/2\)"\]' || { echo "$text"; exit 1; }
shown=$("$BUILD_DIR/zeroduz-pgn" show "$record")
ours=$(echo "$shown" | sed -n 's/^Final FEN: //p')
start=$(echo "$shown" | sed -n 's/^FEN: //p')
# The coordinate moves of the listing, in Fairy-Stockfish's ranks (1-10).
moves=$(echo "$shown" | grep '^ *[0-9]*\. ' | tr ' ' '\n' | grep -E '^[a-i][0-9][a-i][0-9]$' |
  sed -E 's/^(.)(.)(.)(.)$/\1 \2 \3 \4/' | while read -r f1 r1 f2 r2; do printf '%s%d%s%d ' "$f1" $((r1 + 1)) "$f2" $((r2 + 1)); done)
theirs=$(printf 'uci\nsetoption name UCI_Variant value xiangqi\nposition fen %s - - 0 1 moves %s\nd\nquit\n' "$start" "$moves" |
  /usr/games/fairy-stockfish | sed -n 's/^Fen: \([^ ]* [wb]\).*/\1/p')
echo "$(echo "$shown" | sed -n 's/^Moves: //p') plies, $(echo "$text" | grep -o '\[Result "[^"]*"\]')"
[ "$ours" = "$theirs" ] || { echo "zeroduz-pgn: $ours, Fairy-Stockfish: $theirs"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/engine_no_engine_left.sh"
