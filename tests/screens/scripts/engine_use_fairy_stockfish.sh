# The computer opponent: Fairy-Stockfish (UCI).
ENGINE=logged-fairy-stockfish PROTOCOL=0 NAME="Fairy-Stockfish 11.1 LB 64" source "$(dirname "$0")/engine_use_engine.sh"
