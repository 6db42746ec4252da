#!/usr/bin/env bash
# Two copies of the game on one data folder: while the first runs, a second start says
# "ZERoduz 已在运行" on stderr, ends with 1 and changes nothing in the folder; once the
# first is killed (SIGKILL: no clean-up of its own) the system has released the lock
# and the next start runs. A data folder others may write in is refused the same way.
#   two_instances.sh ZERODUZ
set -euo pipefail
game=$1
work=$(mktemp -d /tmp/zeroduz-two-XXXXXX)
first=
trap '[ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$work/data
mkdir -m 700 "$data"
printf 'measure-cpu 30\nquit\n' >"$work/hold.txt"
printf 'wait 1\nquit\n' >"$work/quit.txt"
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # run SCRIPT: one headless start on the data folder, its stderr in $work/err
  "$game" --headless --script "$1" --data-dir "$data" --card-dir "$work/card" >/dev/null 2>"$work/err"
}
snapshot() { (cd "$data" && find . -printf '%p %s %m %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }

"$game" --headless --script "$work/hold.txt" --data-dir "$data" --card-dir "$work/card" >/dev/null 2>&1 &
first=$!
for _ in $(seq 200); do
  [ -f "$data/ZERoduzConfig.xml" ] && ! flock -n "$data/zeroduz.lock" true && break
  sleep 0.05
done
flock -n "$data/zeroduz.lock" true && fail "the first game holds no lock"
sleep 0.3
before=$(snapshot)

status=0
run "$work/quit.txt" || status=$?
[ "$status" = 1 ] || fail "second start ended with $status"
grep -q 'ZERoduz 已在运行' "$work/err" || fail "second start said: $(cat "$work/err")"
[ "$(snapshot)" = "$before" ] || fail "the second start changed the data folder"

kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
run "$work/quit.txt" || fail "no start after the first was killed: $(cat "$work/err")"

chmod 0777 "$data"
status=0
run "$work/quit.txt" || status=$?
[ "$status" = 1 ] || fail "a folder anyone may write in was used ($status)"
grep -q '其他用户可以写入数据文件夹' "$work/err" || fail "no reason given: $(cat "$work/err")"
echo "two instances: the second refused, nothing written; lock released by a kill; open folder refused"
