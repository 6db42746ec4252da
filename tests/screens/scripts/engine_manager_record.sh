# After the game against the engines chosen in the screens: Black is named after
# Fairy-Stockfish at its second a move, no one took over, the moves are in the
# record, and no engine process is left (those tried when added included).
BLACK='Fairy-Stockfish 11\.1 LB 64 (1 秒)' MIN_PLIES=4 source "$(dirname "$0")/engine_record.sh"
