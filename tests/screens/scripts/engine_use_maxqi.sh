# The computer opponent: MaxQi (xboard).
ENGINE=logged-maxqi PROTOCOL=2 NAME="MaxQi 4.8G" source "$(dirname "$0")/engine_use_engine.sh"
