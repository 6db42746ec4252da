# After a fallback: the record holds the four moves, names the engine and the
# built-in engine that took over, and no engine process is left.
BLACK='Fake [a-z]* (1 秒)，后由电脑(自定义1秒)代下' MIN_PLIES=4 source "$(dirname "$0")/engine_record.sh"
