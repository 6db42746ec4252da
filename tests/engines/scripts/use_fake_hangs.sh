# The computer opponent: the pretend engine that hangs.
ENGINE=fake-hangs PROTOCOL=0 NAME="Fake hangs" source "$(dirname "$0")/use_engine.sh"
