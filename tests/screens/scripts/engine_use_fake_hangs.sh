# The computer opponent: the pretend engine that hangs.
ENGINE=fake-hangs PROTOCOL=0 NAME="Fake hangs" source "$(dirname "$0")/engine_use_engine.sh"
