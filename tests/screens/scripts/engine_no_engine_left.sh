# Every engine process the game started (their ids in $ARTIFACTS/engine-pids) is gone:
# no such process, or at most a zombie the system's reaper has yet to collect.
[ -s "$ARTIFACTS/engine-pids" ] || { echo "no engine was started"; exit 1; }
for pid in $(cat "$ARTIFACTS/engine-pids"); do
  for _ in $(seq 100); do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ] && break
    sleep 0.05
  done
  if [ -n "$state" ] && [ "$state" != Z ]; then
    echo "engine process $pid outlived the game: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
    exit 1
  fi
done
