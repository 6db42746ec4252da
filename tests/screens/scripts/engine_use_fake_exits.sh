# The computer opponent: the pretend engine that exits.
ENGINE=fake-exits PROTOCOL=0 NAME="Fake exits" source "$(dirname "$0")/engine_use_engine.sh"
