# After a fallback: the record holds the four moves, names the engine and the
# built-in engine that took over, and no engine process is left.
set -euo pipefail
record=$DATA_DIR/TempZERoduz.pgn
text=$(iconv -f GB18030 -t UTF-8 "$record")
echo "$text" | grep -q '\[Black "Fake [a-z]* (1 秒)，后由电脑(自定义1秒)代下"\]' || { echo "$text"; exit 1; }
plies=$("$BUILD_DIR/zeroduz-pgn" show "$record" | sed -n 's/^Moves: //p')
[ "$plies" -ge 4 ] || { echo "only $plies plies"; "$BUILD_DIR/zeroduz-pgn" show "$record"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/engine_no_engine_left.sh"
