# The computer opponent: the pretend engine that illegal.
ENGINE=fake-illegal PROTOCOL=0 NAME="Fake illegal" source "$(dirname "$0")/engine_use_engine.sh"
