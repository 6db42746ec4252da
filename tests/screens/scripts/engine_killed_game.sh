# The game killed outright (kill -9) while its engine thinks on the game's first
# move: the engine program goes with it.
set -euo pipefail
script=$ARTIFACTS/killed_game.txt
printf 'wait 1\ntap 325 480\nwait 3\ntap 325 675\nwait 3\ntap-square h2\ntap-square e2\nwait-text "never shown" 3000\n' >"$script"
"$GAME" --headless --script "$script" --data-dir "$DATA_DIR" --card-dir "$DATA_DIR/card" >/dev/null 2>&1 &
game=$!
for _ in $(seq 600); do
  [ -s "$ARTIFACTS/engine-pids" ] && break
  sleep 0.05
done
sleep 0.5
kill -0 "$game" || { echo "the game ended before it was killed"; exit 1; }
kill -9 "$game"
wait "$game" || true
source "$(dirname "${BASH_SOURCE[0]}")/engine_no_engine_left.sh"
