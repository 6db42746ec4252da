#!/usr/bin/env bash
# XBoard, under Xvfb, plays a short two-machine match in xiangqi between our
# engine (speaking xboard, CECP v2) and MaxQi or Sjaak II, with the colours
# swapped each game. Every game must end in a result XBoard accepts: a mate,
# a claim it checks, a draw by its rules, not an illegal move, a false claim or
# a protocol error, and no game lost on time. The clock is a classical one:
# MPS moves in TC, then the same again (XBoard's -mps and -tc; no -inc, which
# would make TC the time for the whole game). Leaves the PGN, XBoard's debug
# log and a summary in OUT.
#   bench/xboard-match.sh [OPPONENT]        (default /usr/games/maxqi)
#   GAMES (default 2), MPS (default 40), TC (minutes[:seconds] for MPS moves, default 1),
#   OUT (default build/xboard-match), BUILD (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --bench >/dev/null
opponent=${1:-/usr/games/maxqi}
build=${BUILD:-build}
out=${OUT:-$build/xboard-match}
engine=$(realpath "$build/zeroduz-engine")
[ -x "$engine" ] || { echo "build $engine first (cmake --build $build)" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out/match.pgn" "$out/xboard.debug"

# XBoard keeps its own settings: a file of its own here, never the home folder's.
xvfb-run -a /usr/games/xboard -variant xiangqi -fcp "$engine" -fd "$(dirname "$engine")" -scp "$opponent" \
  -matchMode true -matchGames "${GAMES:-2}" -mps "${MPS:-40}" -tc "${TC:-1}" -xponder -popupExitMessage false \
  -saveGameFile "$out/match.pgn" -debugMode true -nameOfDebugFile "$out/xboard.debug" \
  -settingsFile "$out/xboardrc" -saveSettingsOnExit false >"$out/xboard.out" 2>&1 || true

grep -v '^sh: .*aplay' "$out/xboard.out" | tee "$out/summary.txt"
[ -s "$out/match.pgn" ] || { echo "no games were saved" >&2; exit 1; }
games=$(grep -c '^\[Result ' "$out/match.pgn" || true)
decided=$(grep -c '^\[Result "\(1-0\|0-1\|1/2-1/2\)"\]' "$out/match.pgn" || true)
# XBoard's own words for a game that ended wrongly.
bad=$(grep -ciE 'illegal move|false (win|draw) claim|forfeit|exited|crash|protocol|unknown command|time forfeit|loses on time' "$out/match.pgn" || true)
errors=$(grep -cE '<first : (Illegal move|Error)' "$out/xboard.debug" || true)
grep -E '^\[(Round|White|Black|Result) |^\{.*\} (1-0|0-1|1/2-1/2|\*)$' "$out/match.pgn" | tee -a "$out/summary.txt"
echo "games $games, decided $decided, bad endings $bad, our protocol errors $errors" | tee -a "$out/summary.txt"
[ "$games" = "${GAMES:-2}" ] && [ "$decided" = "$games" ] && [ "$bad" = 0 ] && [ "$errors" = 0 ]
