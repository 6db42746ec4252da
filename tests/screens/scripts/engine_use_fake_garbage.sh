# The computer opponent: the pretend engine that garbage.
ENGINE=fake-garbage PROTOCOL=0 NAME="Fake garbage" source "$(dirname "$0")/engine_use_engine.sh"
